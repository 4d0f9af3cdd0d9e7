// The "Vers" page: the verses typed or opened, each line's syllables, metre
// and rhyme, counted again shortly after each edit.
#include "mainwindow.h"

#include "poem.h"
#include "pronunciationguess.h"
#include "speech.h"
#include "query.h"
#include "versewords.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSaveFile>
#include <QTextBlock>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// The values are the column indexes of grVers. btEcouterVersClick fetches the verse as column 0,
// so ColumnVerse has to stay first.
enum VerseColumn { ColumnVerse, ColumnCount, ColumnMetre, ColumnRhyme, ColumnGender, ColumnQuality, ColumnRemarks };

// The caller hands the item to setItem, which makes the grid its owner and deletes the item it
// replaces.
QTableWidgetItem *cell(const QString &text, const QString &tip = QString())
{
    auto *item = new QTableWidgetItem(text);
    if (!tip.isEmpty())
        item->setToolTip(tip);
    return item;
}

} // namespace

void TPendForm::connectVersePage()
{
    m_verseTimer = new QTimer(this);
    // Each textChanged starts the timer anew, so a burst of typing leads to one analysis, 400 ms
    // after the last key.
    m_verseTimer->setSingleShot(true);
    m_verseTimer->setInterval(400);
    connect(m_verseTimer, &QTimer::timeout, this, [this] { guarded([this] { analyseVerses(); }); });
    connect(meVers, &QPlainTextEdit::textChanged, m_verseTimer, qOverload<>(&QTimer::start));
    on(btOuvrirVers, &QPushButton::clicked, &TPendForm::btOuvrirVersClick);
    on(btEnregistrerVers, &QPushButton::clicked, &TPendForm::btEnregistrerVersClick);
    on(btEcouterVers, &QPushButton::clicked, &TPendForm::btEcouterVersClick);
    on(btEcouterMot, &QPushButton::clicked, &TPendForm::btEcouterMotClick);
    connect(grVers, &QTableWidget::cellClicked, this,
            [this](int row, int column) { guarded([&] { grVersCellClick(row, column); }); });
}

// Reads the missing words into m_verseReadings, has the poem measured from that cache, then
// rewrites every row of the grid and the summary label.
void TPendForm::analyseVerses()
{
    // Also called directly after a file is opened; stopping the timer drops the count that the
    // text change had scheduled.
    m_verseTimer->stop();
    const QString text = meVers->toPlainText();
    // The words not read yet, from the dictionary in one statement.
    QStringList missing;
    for (const QString &word : verse::LookupWords(text)) {
        if (!m_verseReadings.contains(word))
            missing << word;
    }
    // Without a connection nothing enters the cache, so the same words are tried again at the next
    // analysis.
    if (!missing.isEmpty() && ZConnectionMySQL && ZConnectionMySQL->isConnected()) {
        QList<verse::EntryRow> rows;
        // Each statement takes at most 400 words: 950 missing words make three, of 400, 400 and
        // 150, as mid() stops at the end of the list.
        for (qsizetype start = 0; start < missing.size(); start += 400) {
            db::Query query(ZConnectionMySQL);
            query.setSql(verse::WordsStatement(missing.mid(start, 400)));
            query.open();
            for (query.first(); !query.eof(); query.next())
                rows.append({query.text(QStringLiteral("ortho")), query.text(QStringLiteral("cgram")),
                             query.text(QStringLiteral("PH")), query.number(QStringLiteral("freq"))});
        }
        // The readings are chosen once the rows of all batches are in, so a query that throws
        // leaves the cache as it was.
        const QHash<QString, verse::WordReading> found = verse::ChooseReadings(rows);
        // A word without rows gets a default reading. It then counts as known and is not asked for
        // again at each edit.
        for (const QString &word : missing)
            m_verseReadings.insert(word, found.value(word));
    }
    // The callback is given only the cache and the word, so the cache has to be filled before the
    // poem is read.
    const verse::Poem poem
        = verse::ReadPoem(text, [this](const QString &word) { return verse::ReadingOrGuess(m_verseReadings, word); });

    grVers->setRowCount(int(poem.lines.size()));
    int guessed = 0;
    for (int r = 0; r < poem.lines.size(); ++r) {
        const verse::VerseLine &line = poem.lines[r];
        QStringList guesses;
        for (const verse::CountedWord &word : line.count.words) {
            if (word.guessed)
                guesses << word.text;
        }
        guessed += int(guesses.size());
        QString range;
        if (line.count.min != line.count.max)
            range = QStringLiteral("de %1 à %2 syllabes selon la diérèse").arg(line.count.min).arg(line.count.max);
        grVers->setItem(r, ColumnVerse, cell(line.text));
        // The count that fits the stanza, and the range it was taken from.
        const QString count = line.fitted > 0 && !range.isEmpty()
            ? QStringLiteral("%1 (%2-%3)").arg(line.fitted).arg(line.count.min).arg(line.count.max)
            : line.countText();
        // A line fitted to 12 between 11 and 13 shows "12 (11-13)" and explains the range in its
        // tip. When both bounds are equal the range is empty and the cell gets no tip.
        grVers->setItem(r, ColumnCount, cell(count, range));
        grVers->setItem(r, ColumnMetre, cell(line.metre));
        // One letter and two spaces come before the word; grVersCellClick cuts off exactly these
        // three characters, so both must change together.
        grVers->setItem(r, ColumnRhyme,
                        cell(QString(line.letter) + QStringLiteral("  ") + line.lastWord,
                             QStringLiteral("Les rimes de « %1 »").arg(line.lastWord)));
        grVers->setItem(r, ColumnGender,
                        cell(line.gender == rhyme::Gender::Feminine ? QStringLiteral("f") : QStringLiteral("m")));
        grVers->setItem(r, ColumnQuality, cell(rhyme::QualityText(line.quality)));
        QStringList remarks = line.warnings;
        if (!guesses.isEmpty())
            remarks << QStringLiteral("prononciation devinée : %1").arg(guesses.join(QStringLiteral(", ")));
        // The cell joins the remarks on one line, the tip gives each its own line.
        grVers->setItem(r, ColumnRemarks, cell(remarks.join(QStringLiteral(" ; ")), remarks.join(u'\n')));
    }
    QStringList schemes;
    for (const verse::Stanza &stanza : poem.stanzas)
        schemes << stanza.scheme;
    lbVers->setText(poem.lines.isEmpty() ? QString()
                                         : QStringLiteral("%1 vers, %2 strophe(s) : %3")
                                               .arg(poem.lines.size())
                                               .arg(poem.stanzas.size())
                                               .arg(schemes.join(u' ')));
}

// A click on a rhyme cell searches the rhymes of that line's last word; clicks in other columns do
// nothing.
void TPendForm::grVersCellClick(int row, int column)
{
    if (column != ColumnRhyme)
        return;
    const QTableWidgetItem *item = grVers->item(row, column);
    if (!item)
        return;
    // "A  amour" gives "amour"; a line without a last word gives an empty text and starts no
    // search.
    const QString word = item->text().mid(3).trimmed();
    if (word.isEmpty())
        return;
    valRecherche->setCurrentIndex(search::PhoneticRhyme);
    MotToFind->setText(word);
    btChercherClick(btChercher);
}

// A chooser set in m_verseFileChooser stands in for the dialog; its argument is false to open and
// true to save. An empty name means cancelled.
void TPendForm::btOuvrirVersClick(QObject *sender)
{
    Q_UNUSED(sender)
    const QString name = m_verseFileChooser
        ? m_verseFileChooser(false)
        : QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir des vers"), QString(),
                                       QStringLiteral("Texte (*.txt);;Tous (*)"));
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        // Both values go into one arg() call, so a file name containing "%2" is not taken for a
        // placeholder.
        showError(QStringLiteral("Impossible d'ouvrir %1 : %2").arg(name, file.errorString()));
        return;
    }
    meVers->setPlainText(QString::fromUtf8(file.readAll()));
    // Counts at once instead of waiting for the timer that setPlainText has just started.
    analyseVerses();
}

void TPendForm::btEnregistrerVersClick(QObject *sender)
{
    Q_UNUSED(sender)
    const QString name = m_verseFileChooser
        ? m_verseFileChooser(true)
        : QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer les vers"), QString(),
                                       QStringLiteral("Texte (*.txt);;Tous (*)"));
    if (name.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves the earlier file intact.
    QSaveFile file(name);
    QString text = meVers->toPlainText();
    // The file ends with a line break even when the editor's text does not; an empty text is saved
    // as a single line break.
    if (!text.endsWith(u'\n'))
        text += u'\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        showError(QStringLiteral("Impossible d'enregistrer %1 : %2").arg(name, file.errorString()));
}

// Offers a guess as the only entry of the pronunciation box. Without a guess it returns false and
// leaves the box unchanged.
bool TPendForm::guessPronunciation(const QString &word)
{
    const QString guessed = pronunciation::Guess(word);
    if (guessed.isEmpty())
        return false;
    // Filling the box must not look like a choice by the user. The second blocker in
    // setPronunciationGuessed restores the blocked state it found, so the signals stay held until
    // this method returns.
    const QSignalBlocker blocker(valPhonetique);
    valPhonetique->clear();
    valPhonetique->addItem(guessed);
    // InsertAtCurrent, set below, overwrites the current entry, so the guess has to be the current
    // one.
    valPhonetique->setCurrentIndex(0);
    setPronunciationGuessed(true);
    // The text typed over the guess replaces it.
    valPhonetique->setInsertPolicy(QComboBox::InsertAtCurrent);
    return true;
}

// Switches the box between an editable guess and a closed list of variations, with hint and label
// to match.
void TPendForm::setPronunciationGuessed(bool guessed)
{
    m_pronunciationGuessed = guessed;
    const QSignalBlocker blocker(valPhonetique);
    valPhonetique->setEditable(guessed);
    valPhonetique->setHint(guessed ? QStringLiteral("Prononciation devinée (mot absent du dictionnaire) : "
                                                    "tapez-en une autre puis Chercher")
                                   : QStringLiteral("Choix de la variation phonétique !"));
    lbPhonetique->setText(guessed ? QStringLiteral("Phonét. devinée :") : QStringLiteral("Variation phonétique :"));
}

// Synthesizes and plays the text on a worker thread so that the window stays responsive. One
// speech runs at a time for both buttons: a call made while m_speechThread is set is ignored.
void TPendForm::speak(const QString &text, controls::BitButton *button)
{
    if (text.trimmed().isEmpty() || m_speechThread)
        return;
    button->setEnabled(false);
    // Shared by the worker and the finished handler. The worker writes it before it ends and the
    // handler reads it afterwards, so no lock is needed.
    auto reason = std::make_shared<QString>();
    m_speechThread = QThread::create([text, reason] {
        QString error;
        const speech::Sound sound = speech::Synthesize(text, &error);
        if (error.isEmpty())
            speech::Play(sound, &error);
        *reason = error;
    });
    // With the window as context the handler runs in the window's thread, where touching the
    // button is allowed. Clearing the pointer lets the next speech start.
    connect(m_speechThread, &QThread::finished, this, [this, button, reason] {
        m_speechThread->deleteLater();
        m_speechThread = nullptr;
        button->setEnabled(true);
        // The caption reports the last attempt: after a failure it reads "Sans son" with the
        // reason in the hint, and a later success restores both.
        button->setCaption(reason->isEmpty() ? QStringLiteral("Écouter") : QStringLiteral("Sans son"));
        button->setHint(reason->isEmpty() ? QStringLiteral("Dire à voix haute")
                                          : QStringLiteral("Pas de son : %1").arg(*reason));
    });
    m_speechThread->start();
}

void TPendForm::waitForSpeech()
{
    // Blocks until the sound has been played or has failed. The finished handler arrives through
    // the event loop, so m_speechThread can still be set after this returns.
    if (m_speechThread)
        m_speechThread->wait();
}

void TPendForm::btEcouterVersClick(QObject *sender)
{
    Q_UNUSED(sender)
    const QTableWidgetItem *chosen = grVers->currentRow() >= 0 ? grVers->item(grVers->currentRow(), 0) : nullptr;
    // Without a current row, or with an empty cell there, the editor line holding the text cursor
    // is spoken.
    speak(chosen ? chosen->text() : meVers->textCursor().block().text(), btEcouterVers);
}

void TPendForm::btEcouterMotClick(QObject *sender)
{
    Q_UNUSED(sender)
    speak(textMotSel->text(), btEcouterMot);
}
