// The search: the "Chercher" button, the mode list and the pronunciation
// list.
#include "mainwindow.h"

#include "hourglass.h"
#include "messagebox.h"
#include "query.h"
#include "listsummary.h"
#include "searchrunner.h"
#include "statements.h"

#include <QScopeGuard>
#include <QSignalBlocker>

search::Filters TPendForm::searchFilters() const
{
    search::Filters f;
    f.rootsOnly = cbLimit->isChecked();
    f.oneRowPerForm = cbOrtho->isChecked();
    f.masculine = grMasc->isChecked();
    f.feminine = grFem->isChecked();
    f.noGender = grND->isChecked();
    f.noun = tpNom->isChecked();
    f.adjective = tpAdj->isChecked();
    f.adverb = tpAdv->isChecked();
    f.auxiliary = tpAux->isChecked();
    f.verb = tpVer->isChecked();
    f.onomatopoeia = tpOno->isChecked();
    f.noClass = tpND->isChecked();
    f.minLetters = NbMotMin->value();
    f.maxLetters = NbMotMax->value();
    f.minSyllables = NbSyllMin->value();
    f.maxSyllables = NbSyllMax->value();
    f.sameRhymeGender = cbMemeGenre->isChecked();
    f.eyeRhyme = cbRimeOeil->isChecked();
    return f;
}

void TPendForm::applyColumnSwitches()
{
    for (QObject *component : components()) {
        auto *box = qobject_cast<controls::CheckBox *>(component);
        // Check boxes with tag 10 switch grid columns, and their hint holds the column number: "3"
        // shows or hides column 3. A hint that is not a number is passed over.
        if (!box || box->tag() != 10 || box->hint().isEmpty())
            continue;
        bool ok = false;
        const int column = box->hint().toInt(&ok);
        if (ok)
            setGridColumnVisible(column, box->isChecked());
    }
}

// Turns the controls into a request, the request into a statement, and runs that on ZQueryGrille;
// then it chooses the page and enables the buttons. The sender matters: valPhonetiqueChange passes
// the pronunciation list, which marks the current choice as the user's own.
void TPendForm::btChercherClick(QObject *sender)
{
    hourglass::Cursor hourglass;
    applyColumnSwitches();

    // The count label always describes what the grid shows, also when a
    // statement fails.
    const auto countLabel = qScopeGuard([this] { showResultCount(); });

    // Blanks typed around the word are no part of it.
    const QString typed = MotToFind->text().trimmed();
    if (typed != MotToFind->text())
        MotToFind->setText(typed);
    search::Request request;
    // The index is cast straight to the mode, so the entries of the list must keep the order of
    // the search::Mode values.
    request.mode = search::Mode(valRecherche->currentIndex());
    request.word = typed;
    request.filters = searchFilters();
    const int mode = request.mode;
    searchTexts.clear();
    lbFiltres->setText(mode != search::Definition ? search::FilterSummary(request.filters) : QString());
    const auto ask = [this](search::Refusal refusal) {
        messagebox::show(this, QMessageBox::Question, search::RefusalMessage(refusal), QMessageBox::Yes);
    };

    // A search started from the list skips the lookup below, which would refill the list and
    // select its first entry again.
    const bool fromPronunciationList = sender && sender->objectName() == QLatin1String("valPhonetique");
    search::Statement statement;
    bool run = false;
    bool unknownWord = false;
    if (!request.word.isEmpty()) {
        run = true;
        // The list keeps a pronunciation picked by the user only for the word
        // it was filled for: a new word gets its own.
        const bool newWord = request.word != m_pronunciationWord;
        // Comes down to this: look up for a new word, or for the same word when no entry past the
        // first is selected and the pronunciation was not guessed. The same word with its third
        // pronunciation selected (index 2) keeps it.
        if (mode == search::PhoneticRhyme && !fromPronunciationList && (valPhonetique->currentIndex() <= 0 || newWord)
            && (newWord || !m_pronunciationGuessed)) {
            const search::Pronunciations found = search::LookUpPronunciations(*ZQueryMySQL, request.word);
            // The lookup may return another spelling. It goes into the field and is also the word
            // remembered below, so the next click does not take it for a new word.
            if (found.word != request.word) {
                request.word = found.word;
                MotToFind->setText(found.word);
            }
            {
                // Without the blocker, changing the list would call valPhonetiqueChange and start
                // a second search inside this one.
                const QSignalBlocker blocker(valPhonetique);
                valPhonetique->clear();
                valPhonetique->setCurrentIndex(-1);
            }
            // Forgotten before the outcome is known: if the word turns out to be unknown, the next
            // click counts it as new and looks it up again.
            m_pronunciationWord.clear();
            setPronunciationGuessed(false);
            if (found.list.isEmpty() && guessPronunciation(request.word)) {
                m_pronunciationWord = request.word;
            } else if (found.list.isEmpty()) {
                ask(search::Refusal::UnknownWord);
                // The grid shows no row, and the count says so.
                ZQueryGrille->setSql(search::EmptyResult());
                ZQueryGrille->open();
                // The empty result is an open query too, so this flag is what keeps the output
                // buttons disabled at the end.
                unknownWord = true;
                run = false;
            } else {
                m_pronunciationWord = request.word;
                const QSignalBlocker blocker(valPhonetique);
                valPhonetique->addItems(found.list);
                valPhonetique->setCurrentIndex(0);
                nbRichesse->setMaximum(found.highestRichness);
                // A richness above what the word allows is lowered: 5 becomes 3 when the highest
                // is 3.
                if (found.highestRichness < nbRichesse->value())
                    nbRichesse->setValue(found.highestRichness);
            }
        }
        // Read only now, because the lookup may just have lowered it.
        request.richness = nbRichesse->value();
        if (mode == search::PhoneticRhyme && valPhonetique->currentIndex() >= 0) {
            request.pronunciation = valPhonetique->currentText();
            statement = search::StatementOf(request, searchTexts);
            m_rhymePronunciation = request.pronunciation;
        } else if (mode == search::Scrabble) {
            // A refused rack leaves run false, so the grid keeps its previous rows.
            const search::Refusal refusal = search::Refused(request);
            if (refusal == search::Refusal::NoLetter) {
                messagebox::show(this, QMessageBox::Warning, search::RefusalMessage(refusal), QMessageBox::Ok);
                run = false;
            } else if (refusal == search::Refusal::TooManyBlanks) {
                ask(search::Refusal::TooManyBlanks);
                run = false;
            } else {
                statement = LetterGridStatement(request, 0);
            }
        } else if (mode != search::PhoneticRhyme && mode != search::Crossword) {
            statement = search::StatementOf(request, searchTexts);
        }
    }
    if (search::Refused(request) == search::Refusal::NoWord)
        ask(search::Refusal::NoWord);
    // This mode hides the word field and works with letter cells, so it runs even when the word is
    // empty.
    if (mode == search::Crossword) {
        statement = LetterGridStatement(request, 1);
        run = true;
    }
    // ZQueryGrilleCalcFields rates rhymes whenever m_rhymePronunciation is not empty, so any other
    // search has to clear it before its rows are computed.
    const bool rhymes = mode == search::PhoneticRhyme && valPhonetique->currentIndex() >= 0;
    if (!rhymes)
        m_rhymePronunciation.clear();
    setGridColumnVisible(kRhymeColumn, rhymes && run);
    if (run) {
        // Set before the search runs, since ZQueryGrilleCalcFields reads the rack for the score
        // and blank columns. Outside Scrabble it is empty.
        m_scoreRack = mode == search::Scrabble ? request.word : QString();
        // The letters the blanks play, for a rack that has some.
        setGridColumnVisible(9, m_scoreRack.contains(u'?'));
        const search::Statement shown = search::RunSearch(*ZQueryGrille, statement);
        // "oeil" typed for "œil": the dictionary's spelling, when it has it.
        if (shown.request.word != request.word && ZQueryGrille->recordCount() > 0)
            MotToFind->setText(shown.request.word);
        ZQueryMySQL->close();
        // Comes after the spelling correction, so the history gets the word as the field now shows
        // it.
        recordSearch(mode, MotToFind->text());
    }

    if (mode == search::Definition) {
        // Several entries open the list and a single one opens its word page; with none, the
        // current page stays.
        if (ZQueryGrille->isOpen()) {
            if (ZQueryGrille->recordCount() >= 2)
                pcGenerale->setCurrentWidget(tsListe);
            else if (ZQueryGrille->recordCount() == 1)
                pcGenerale->setCurrentWidget(tsDico);
        }
    } else {
        pcGenerale->setCurrentWidget(tsListe);
    }
    // A search that ran and found nothing still enables the buttons; an unknown word does not.
    const bool listed = ZQueryGrille->isOpen() && !unknownWord;
    btDuplicate->setEnabled(listed);
    btEnregistrer->setEnabled(listed);
    btImprimer->setEnabled(listed);
}

// With the query closed, the label shows the dictionary's size, or keeps its text while that size
// is not known. btChercherClick calls this on every way out, exceptions included.
void TPendForm::showResultCount()
{
    if (ZQueryGrille->isOpen())
        lbNbTrouver->setText(search::CountText(ZQueryGrille->recordCount()));
    else if (!m_dictionarySize.isEmpty())
        lbNbTrouver->setText(m_dictionarySize);
}

void TPendForm::valPhonetiqueChange(QObject *sender)
{
    Q_UNUSED(sender)
    btChercherClick(valPhonetique);
}

// Fits the controls to the mode. The letter cells are destroyed first whatever the mode and
// created again only for the crossword, so leaving that mode removes them and choosing it again
// starts with new ones.
void TPendForm::valRechercheChange(QObject *sender)
{
    Q_UNUSED(sender)
    destroyLetterCells();
    const int mode = valRecherche->currentIndex();
    // Richness applies to both kinds of rhyme, the pronunciation list only to the phonetic one.
    const bool rhyme = mode == search::PhoneticRhyme || mode == search::WrittenRhyme;
    lbRichesse->setVisible(rhyme);
    nbRichesse->setVisible(rhyme);
    lbPhonetique->setVisible(mode == search::PhoneticRhyme);
    valPhonetique->setVisible(mode == search::PhoneticRhyme);
    if (mode == search::Crossword) {
        MotToFind->setVisible(false);
        lbNbLettre->setVisible(true);
        edNbLettre->setVisible(true);
        createLetterCells();
    } else {
        MotToFind->setVisible(true);
        lbNbLettre->setVisible(false);
        edNbLettre->setVisible(false);
    }
}
