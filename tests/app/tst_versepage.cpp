// Rhymes and verses in the window, on the fixture dictionary: the rhyme
// quality column, the two rhyme filters, the verse page and the guessed
// pronunciation of a word the dictionary lacks.
#include "mainwindowfixture.h"
#include "mainwindow.h"

#include <QFile>
#include <QTableWidget>
#include <QTest>

// One window, opened once by initTestCase, serves all the tests, so text and settings left by one
// are still there in the next. A typical test fills an input, runs a search or analyseVerses, then
// reads what the window shows. The helpers turn that display into plain strings: quality looks a
// word up in the grid's model, verseRow copies one row of the verse table. Expected values are
// exact, so they depend on the words of the fixture dictionary.
class TestVersePage : public QObject
{
    Q_OBJECT

    MainWindowFixture::DrivenWindow m_window;

    TPendForm &form() { return m_window.form(); }

    void rhymes(const QString &word)
    {
        m_window.search(search::PhoneticRhyme, word);
        // QVERIFY2 returns from this helper only: on an error the calling test is marked failed
        // but still runs its next lines.
        QVERIFY2(m_window.errors.isEmpty(), qPrintable(m_window.errors.join(u'\n')));
    }
    QString quality(const QString &word)
    {
        QAbstractItemModel *model = form().grListeMot->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->data(model->index(r, 0)).toString() == word)
                return model->data(model->index(r, TPendForm::kRhymeColumn)).toString();
        }
        // A marker that differs from an empty cell, so a failed comparison tells a word absent
        // from the grid from one listed without a quality.
        return QStringLiteral("<missing>");
    }
    QStringList verseRow(int row)
    {
        QStringList cells;
        for (int c = 0; c < form().grVers->columnCount(); ++c) {
            const QTableWidgetItem *item = form().grVers->item(row, c);
            // A cell without an item gives an empty string, which keeps list index and column
            // number equal; mid(1, 5) and [6] below rely on that.
            cells << (item ? item->text() : QString());
        }
        return cells;
    }

private slots:
    void initTestCase() { QVERIFY(m_window.start()); }
    void init()
    {
        m_window.messages.clear();
        m_window.errors.clear();
        // eyeRhymeFilter and sameGenderFilter leave their box checked, so both are cleared before
        // each test.
        form().cbMemeGenre->setChecked(false);
        form().cbRimeOeil->setChecked(false);
    }

    // The quality against the searched pronunciation (its number, shown by
    // name and saved by name); shown after a sound rhyme only.
    void qualityColumn()
    {
        rhymes(u"chaussette"_qs);
        QVERIFY(!form().grListeMot->isColumnHidden(TPendForm::kRhymeColumn));
        QCOMPARE(quality(u"chaussette"_qs), u"3"_qs);
        QCOMPARE(quality(u"cachette"_qs), u"2"_qs);
        // The grid's model gives the numbers "3" and "2", whereas this table holds names such as
        // "riche".
        const resultoutput::Table table = form().resultTable();
        QCOMPARE(table.titles.last(), u"Rime"_qs);
        QStringList names;
        for (int r = 0; r < table.rowCount; ++r)
            names << table.cell(r, int(table.titles.size()) - 1);
        QVERIFY(names.contains(u"riche"_qs));
        QVERIFY(names.contains(u"suffisante"_qs));

        // The column was visible a moment ago in this same window, so this checks that a search by
        // ending hides it again.
        m_window.search(search::EndingWith, u"ette"_qs);
        QVERIFY(form().grListeMot->isColumnHidden(TPendForm::kRhymeColumn));
    }

    // "pot" rhymes with "peau" unless the final consonants must agree.
    void eyeRhymeFilter()
    {
        rhymes(u"pot"_qs);
        QStringList words = m_window.gridWords();
        words.sort();
        QCOMPARE(words, (QStringList{u"peau"_qs, u"pot"_qs}));
        form().cbRimeOeil->setChecked(true);
        // Searching again keeps the test independent of whether checking the box refreshes the
        // grid by itself.
        rhymes(u"pot"_qs);
        QCOMPARE(m_window.gridWords(), (QStringList{u"pot"_qs}));
    }

    // "net" and "nette" sound alike; the feminine "chaussette" keeps only
    // the second.
    void sameGenderFilter()
    {
        // Without the filter both words must be listed; otherwise the absence of "net" further
        // down would prove nothing.
        rhymes(u"chaussette"_qs);
        QVERIFY(m_window.gridWords().contains(u"net"_qs));
        QVERIFY(m_window.gridWords().contains(u"nette"_qs));
        form().cbMemeGenre->setChecked(true);
        rhymes(u"chaussette"_qs);
        const QStringList words = m_window.gridWords();
        QVERIFY(!words.contains(u"net"_qs));
        QVERIFY(words.contains(u"nette"_qs));
        QVERIFY(words.contains(u"cette"_qs));
    }

    void versePage()
    {
        // Six lines of text but five verses: the blank line separates two stanzas and gets no row,
        // so "Le lion" is row 4.
        form().meVers->setPlainText(u"Le chat et le rat\nUne belle maison\nLe plat et le chat\nUne belle saison\n\n"
                                    u"Le lion"_qs);
        form().analyseVerses();
        QCOMPARE(form().grVers->rowCount(), 5);
        QCOMPARE(verseRow(0),
                 (QStringList{u"Le chat et le rat"_qs, u"5"_qs, u"pentasyllabe"_qs, u"A  rat"_qs, u"m"_qs, QString(),
                              QString()}));
        // Row 2 repeats the rhyme A of row 0 and has a quality, while row 0, the first of its
        // rhyme, has none.
        QCOMPARE(verseRow(2).mid(1, 5),
                 (QStringList{u"5"_qs, u"pentasyllabe"_qs, u"A  chat"_qs, u"m"_qs, u"pauvre"_qs}));
        // The mute e of "Une" and "belle" counts before a consonant: U-ne bel-le sai-son makes 6.
        QCOMPARE(verseRow(3).mid(1, 5),
                 (QStringList{u"6"_qs, u"hexasyllabe"_qs, u"B  saison"_qs, u"m"_qs, u"riche"_qs}));
        // "lion" can be read as one syllable or two, so the count is a range and this cell is not
        // always a single number.
        QCOMPARE(verseRow(4)[1], u"2-3"_qs);
        QVERIFY(verseRow(1)[6].contains(u"masculines"_qs));
        // "lion" ends in the same sound as "maison" and "saison", which have B, yet it gets A: the
        // letters start again in each stanza.
        QCOMPARE(form().lbVers->text(), u"5 vers, 2 strophe(s) : ABAB A"_qs);

        // A click on the rhyme: the rhymes of the verse's last word.
        form().grVersCellClick(1, 3);
        QCOMPARE(form().MotToFind->text(), u"maison"_qs);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsListe);
        QVERIFY(m_window.gridWords().contains(u"raison"_qs));
    }

    // Enter in the verses' text area starts a new verse.
    void enterStartsANewVerse()
    {
        form().pcGenerale->setCurrentWidget(form().tsVers);
        // The text set by versePage would otherwise still be there and spoil the exact comparison.
        form().meVers->clear();
        form().meVers->setFocus();
        QTest::keyClicks(form().meVers, u"le chat"_qs);
        QTest::keyClick(form().meVers, Qt::Key_Return);
        QTest::keyClicks(form().meVers, u"le rat"_qs);
        QCOMPARE(form().meVers->toPlainText(), u"le chat\nle rat"_qs);
        form().analyseVerses();
        QCOMPARE(form().grVers->rowCount(), 2);
    }

    void verseFileSavedAndOpened()
    {
        const QString file = m_window.folder() + u"/vers.txt"_qs;
        // Stands in for a file dialog and gives the same path for saving and opening. The path is
        // captured by value, so the function stays valid after this test returns.
        form().setVerseFileChooser([file](bool) { return file; });
        form().meVers->setPlainText(u"Une belle maison"_qs);
        form().btEnregistrerVers->click();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), u"Une belle maison\n"_qs);
        // Emptied first, so that the text compared below can only come from the file.
        form().meVers->clear();
        form().btOuvrirVers->click();
        QCOMPARE(form().meVers->toPlainText(), u"Une belle maison\n"_qs);
        // Opening has filled the table without a call to analyseVerses, and the newline at the end
        // of the file adds no second verse.
        QCOMPARE(form().grVers->rowCount(), 1);
        QCOMPARE(verseRow(0)[1], u"6"_qs);
    }

    // A word the dictionary lacks rhymes by the synthesizer's reading, which
    // the user may replace.
    void guessedPronunciation()
    {
        // Typed at once: the test keyboard has no accented keys.
        form().valRecherche->setCurrentIndex(search::PhoneticRhyme);
        form().MotToFind->setText(u"Hélène"_qs);
        form().guarded([&] { form().btChercherClick(form().btChercher); });
        QCOMPARE(m_window.messages, QStringList());
        QVERIFY(form().pronunciationGuessed());
        QVERIFY(form().valPhonetique->isEditable());
        QVERIFY(form().valPhonetique->currentText().endsWith(u"En"_qs));
        QCOMPARE(form().lbPhonetique->text(), u"Phonét. devinée :"_qs);

        // A spin box cuts a value down to its maximum, so the maximum is raised before 3 is set.
        form().nbRichesse->setMaximum(10);
        form().nbRichesse->setValue(3);
        // The word is still "Hélène", but the search must follow the edited reading. At richness 3
        // the last three signs, "Ez§", have to agree and the "m" may differ, which lets in
        // "raison" and "saison".
        form().valPhonetique->setEditText(QString::fromUtf8("mEz§"));
        form().guarded([&] { form().btChercherClick(form().btChercher); });
        QStringList words = m_window.gridWords();
        words.sort();
        QCOMPARE(words, (QStringList{u"maison"_qs, u"raison"_qs, u"saison"_qs}));

        // A word the dictionary has must end the guessed state and lock the pronunciation list
        // again.
        rhymes(u"chat"_qs);
        QVERIFY(!form().pronunciationGuessed());
        QVERIFY(!form().valPhonetique->isEditable());
    }
};

QTEST_MAIN(TestVersePage)
#include "tst_versepage.moc"
