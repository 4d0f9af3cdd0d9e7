// The search: the "Chercher" button, the mode list and the pronunciation
// list.
#include "mainwindow.h"

#include "hourglass.h"
#include "messagebox.h"
#include "query.h"
#include "rhyme.h"
#include "spelling.h"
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
    return f;
}

void TPendForm::applyColumnSwitches()
{
    for (QObject *component : components()) {
        auto *box = qobject_cast<controls::CheckBox *>(component);
        if (!box || box->tag() != 10 || box->hint().isEmpty())
            continue;
        bool ok = false;
        const int column = box->hint().toInt(&ok);
        if (ok)
            setGridColumnVisible(column, box->isChecked());
    }
}

void TPendForm::btChercherClick(QObject *sender)
{
    hourglass::Cursor hourglass;
    applyColumnSwitches();

    // The count label always describes what the grid shows, also when a
    // statement fails.
    const auto countLabel = qScopeGuard([this] { showResultCount(); });

    QString typed = MotToFind->text();
    QString word = search::EscapeLiteral(typed);
    searchTexts.clear();
    const int mode = valRecherche->currentIndex();
    if (mode != search::Definition)
        search::BuildFilters(searchFilters(), searchTexts);

    const bool fromPronunciationList = sender && sender->objectName() == QLatin1String("valPhonetique");
    bool run = false;
    if (!typed.isEmpty()) {
        run = true;
        // The list keeps a pronunciation picked by the user only for the word
        // it was filled for: a new word gets its own.
        const bool newWord = typed != m_pronunciationWord;
        if (mode == search::PhoneticRhyme && !fromPronunciationList && (valPhonetique->currentIndex() <= 0 || newWord)
            && (newWord || !m_pronunciationGuessed)) {
            ZQueryMySQL->setSql(search::PronunciationLookup(word));
            ZQueryMySQL->open();
            if (ZQueryMySQL->recordCount() == 0) {
                // "coeur" typed for "cœur": the dictionary's spelling.
                const QString joined = search::LigatureSpelling(typed);
                if (joined != typed) {
                    ZQueryMySQL->setSql(search::PronunciationLookup(search::EscapeLiteral(joined)));
                    ZQueryMySQL->open();
                    if (ZQueryMySQL->recordCount() > 0) {
                        typed = joined;
                        word = search::EscapeLiteral(joined);
                        MotToFind->setText(joined);
                    }
                }
            }
            {
                const QSignalBlocker blocker(valPhonetique);
                valPhonetique->clear();
                valPhonetique->setCurrentIndex(-1);
            }
            m_pronunciationWord.clear();
            setPronunciationGuessed(false);
            if (ZQueryMySQL->recordCount() == 0 && guessPronunciation(typed)) {
                m_pronunciationWord = typed;
            } else if (ZQueryMySQL->recordCount() == 0) {
                messagebox::show(this, QMessageBox::Question, QStringLiteral("Le mot donné est inconnu ;)"),
                                 QMessageBox::Yes);
                ZQueryGrille->setSql(search::EmptyResult());
                run = false;
            } else {
                m_pronunciationWord = typed;
                qint64 highest = 1;
                const QSignalBlocker blocker(valPhonetique);
                for (ZQueryMySQL->first(); !ZQueryMySQL->eof(); ZQueryMySQL->next()) {
                    valPhonetique->addItem(ZQueryMySQL->text(QStringLiteral("DPh")));
                    highest = std::max(highest, ZQueryMySQL->integer(QStringLiteral("nbrime")));
                }
                valPhonetique->setCurrentIndex(0);
                nbRichesse->setMaximum(int(highest));
                if (highest < nbRichesse->value())
                    nbRichesse->setValue(int(highest));
            }
        }
        if ((mode == search::PhoneticRhyme || fromPronunciationList) && valPhonetique->currentIndex() >= 0) {
            const QString pronunciation = valPhonetique->currentText();
            search::WorkingTexts texts = searchTexts;
            texts.sqlFiltre
                += rhyme::FilterConditions(typed, pronunciation, cbMemeGenre->isChecked(), cbRimeOeil->isChecked());
            ZQueryGrille->setSql(search::RhymeStatement(search::EscapeLiteral(pronunciation),
                                                        rhyme::RhymeLength(pronunciation, nbRichesse->value()), texts));
            m_rhymePronunciation = pronunciation;
        }
        switch (mode) {
        case search::WrittenRhyme:
        case search::EndingWith:
        case search::StartingWith:
        case search::Containing:
        case search::Definition:
        case search::SoundsLike:
            ZQueryGrille->setSql(search::WordStatement(search::Mode(mode), typed, nbRichesse->value(), searchTexts));
            break;
        case search::Scrabble:
            if (search::BlankCount(typed) > search::kMostBlanks) {
                messagebox::show(this, QMessageBox::Question, QStringLiteral("Deux jokers « ? » au plus ;)"),
                                 QMessageBox::Yes);
                run = false;
                break;
            }
            ZQueryGrille->setSql(LetterGridStatement(word, 0));
            break;
        default: break;
        }
    }
    if (typed.isEmpty() && mode != search::Crossword) {
        messagebox::show(this, QMessageBox::Question,
                         QStringLiteral("Il faudrait peut être mettre un mot à chercher ;)"), QMessageBox::Yes);
    }
    if (mode == search::Crossword) {
        ZQueryGrille->setSql(LetterGridStatement(word, 1));
        run = true;
    }
    const bool rhymes = (mode == search::PhoneticRhyme || fromPronunciationList) && valPhonetique->currentIndex() >= 0;
    if (!rhymes)
        m_rhymePronunciation.clear();
    setGridColumnVisible(kRhymeColumn, rhymes && run);
    if (run) {
        m_scoreRack = mode == search::Scrabble ? typed : QString();
        ZQueryGrille->open();
        if (mode == search::Definition && ZQueryGrille->recordCount() == 0) {
            // "oeil" typed for "œil": the dictionary's spelling, if it has it.
            const QString joined = search::LigatureSpelling(typed);
            if (joined != typed) {
                ZQueryGrille->setSql(
                    search::WordStatement(search::Definition, joined, nbRichesse->value(), searchTexts));
                ZQueryGrille->open();
                if (ZQueryGrille->recordCount() > 0)
                    MotToFind->setText(joined);
            }
        }
        ZQueryMySQL->close();
        recordSearch(mode, MotToFind->text());
    }

    if (mode == search::Definition) {
        if (ZQueryGrille->isOpen()) {
            if (ZQueryGrille->recordCount() >= 2)
                pcGenerale->setCurrentWidget(tsListe);
            else if (ZQueryGrille->recordCount() == 1)
                pcGenerale->setCurrentWidget(tsDico);
        }
    } else {
        pcGenerale->setCurrentWidget(tsListe);
    }
    btDuplicate->setEnabled(ZQueryGrille->isOpen());
    btEnregistrer->setEnabled(ZQueryGrille->isOpen());
    btImprimer->setEnabled(ZQueryGrille->isOpen());
}

void TPendForm::showResultCount()
{
    if (ZQueryGrille->isOpen())
        lbNbTrouver->setText(QStringLiteral("Il y a : %1 possibilités.").arg(ZQueryGrille->recordCount()));
    else if (!m_dictionarySize.isEmpty())
        lbNbTrouver->setText(m_dictionarySize);
}

void TPendForm::valPhonetiqueChange(QObject *sender)
{
    Q_UNUSED(sender)
    btChercherClick(valPhonetique);
}

void TPendForm::valRechercheChange(QObject *sender)
{
    Q_UNUSED(sender)
    destroyLetterCells();
    const int mode = valRecherche->currentIndex();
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
