#pragma once

#include "controls/bitbutton.h"
#include "controls/checkbox.h"
#include "controls/combobox.h"
#include "controls/containers.h"
#include "controls/datagrid.h"
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/imagelist.h"
#include "controls/label.h"
#include "controls/listbox.h"
#include "controls/memo.h"
#include "controls/pagecontrol.h"
#include "controls/spinedit.h"
#include "controls/windowtitle.h"
#include "profilefile.h"
#include "resultoutput.h"
#include "score.h"
#include "searchhistory.h"
#include "statements.h"
#include "versecount.h"
#include "windowplace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
class Query;
} // namespace db
class QPainter;
class QKeyEvent;
class QStringListModel;
class QCompleter;

class KeyFilter;
class TDocRtf;
class QTableWidget;
class QThread;
class QTimer;

// The main window. It owns every control, the dictionary connection and
// its queries. Controls are public members named as in the window's
// description (objectName is the same), so that the handlers of the search,
// the grid, the word page and the export, and the interface descriptions,
// reach them by name.
class TPendForm : public QWidget
{
    Q_OBJECT

public:
    // settingsFile: the settings file to use; empty for the one next to the
    // program file.
    explicit TPendForm(QWidget *parent = nullptr, const QString &settingsFile = QString());
    ~TPendForm() override;

    // ---- Head area
    controls::Image *imgLogo = nullptr;
    controls::Label *valVersion = nullptr;
    controls::Label *lbSiteLogiciel = nullptr;
    controls::LinkLabel *lbSiteAdLogiciel = nullptr;
    controls::Label *lbSitePoeme = nullptr;
    controls::LinkLabel *lbSiteAdPoeme = nullptr;

    // ---- Search row
    controls::ComboBox *valRecherche = nullptr;
    controls::WordEdit *MotToFind = nullptr;
    controls::Label *lbNbLettre = nullptr;
    controls::ComboBox *edNbLettre = nullptr;
    controls::BitButton *btChercher = nullptr;
    controls::BitButton *btPrecedent = nullptr; // back through the searches
    controls::BitButton *btSuivant = nullptr; // forward

    // ---- Rhyme row
    controls::Label *lbRichesse = nullptr;
    controls::RichnessSpinEdit *nbRichesse = nullptr;
    controls::Label *lbPhonetique = nullptr;
    controls::ComboBox *valPhonetique = nullptr;
    controls::BitButton *btFermer = nullptr;

    // ---- Pages
    controls::PageControl *pcGenerale = nullptr;
    controls::TabSheet *tsListe = nullptr;
    controls::TabSheet *tsDico = nullptr;
    controls::TabSheet *tsCfg = nullptr;
    controls::TabSheet *tsInfo = nullptr;

    // "Liste des Mots"
    controls::Panel *paNbTrouver = nullptr;
    controls::Label *lbNbTrouver = nullptr;
    controls::Label *lbFiltres = nullptr; // the filters the search went through
    controls::DataGrid *grListeMot = nullptr;
    controls::Panel *paExport = nullptr;
    controls::BitButton *btDuplicate = nullptr;
    controls::BitButton *btEnregistrer = nullptr;
    controls::BitButton *btImprimer = nullptr;

    // "Dictionnaire"
    controls::Panel *paDico = nullptr;
    controls::Label *lbMotSel = nullptr;
    controls::Label *textMotSel = nullptr;
    controls::Label *lbMotType = nullptr;
    controls::Label *textMotType = nullptr;
    controls::Label *lbMotGenre = nullptr;
    controls::Label *textMotGenre = nullptr;
    controls::PageControl *pcDefinition = nullptr;
    controls::TabSheet *tsDefinition = nullptr;
    controls::RichMemo *memoDef = nullptr;
    controls::TabSheet *tsEtymologie = nullptr;
    controls::Memo *memoEty = nullptr;
    controls::TabSheet *tsExpressions = nullptr;
    controls::Memo *memoExp = nullptr;
    controls::TabSheet *tsDivers = nullptr;
    controls::Label *lbMotRacine = nullptr;
    controls::Label *textMotRacine = nullptr;
    controls::Label *lbFeq = nullptr;
    controls::Label *textFeq = nullptr;
    controls::Label *lbPhono = nullptr;
    controls::Label *textPhono = nullptr;
    // The pronunciation in the phonetic alphabet and its syllables.
    controls::Label *lbPrononciation = nullptr;
    controls::Label *textPrononciation = nullptr;
    controls::Label *lbSyn = nullptr;
    controls::ListBox *lstSyn = nullptr;
    controls::Label *lbApp = nullptr;
    controls::ListBox *lstApp = nullptr;
    controls::Label *lbHomo = nullptr;
    controls::ListBox *lstHomo = nullptr;
    controls::Label *lbAnt = nullptr;
    controls::ListBox *lstAnt = nullptr;
    controls::Label *lbAna = nullptr;
    controls::Edit *edAna = nullptr;
    controls::TabSheet *tsCitation = nullptr;
    controls::DataGrid *grCitation = nullptr;
    controls::Memo *memoCitation = nullptr;

    // "Configuration"
    controls::PageControl *pcConfig = nullptr;
    controls::Panel *paSave = nullptr;
    controls::BitButton *btSave = nullptr;
    // "Mots et Exportation"
    controls::TabSheet *pgMots = nullptr;
    controls::GroupBox *gbGenerateur = nullptr;
    controls::Label *lbNombreLettre = nullptr;
    controls::Label *lbMin = nullptr;
    controls::SpinEdit *NbMotMin = nullptr;
    controls::Label *lbMax = nullptr;
    controls::SpinEdit *NbMotMax = nullptr;
    // The syllable bounds, 0 for none (beside the letter bounds).
    controls::Label *lbSyllabes = nullptr;
    controls::SpinEdit *NbSyllMin = nullptr;
    controls::Label *lbSyllA = nullptr;
    controls::SpinEdit *NbSyllMax = nullptr;
    controls::CheckBox *cbLimit = nullptr;
    controls::CheckBox *cbOrtho = nullptr;
    controls::Label *lbGenre = nullptr;
    controls::CheckBox *grMasc = nullptr;
    controls::CheckBox *grFem = nullptr;
    controls::CheckBox *grND = nullptr;
    controls::Label *lbType = nullptr;
    controls::CheckBox *tpNom = nullptr;
    controls::CheckBox *tpAdj = nullptr;
    controls::CheckBox *tpAdv = nullptr;
    controls::CheckBox *tpVer = nullptr;
    controls::CheckBox *tpAux = nullptr;
    controls::CheckBox *tpND = nullptr;
    controls::CheckBox *tpOno = nullptr;
    controls::GroupBox *gbExportation = nullptr;
    controls::Label *lbSeparateur = nullptr;
    controls::Edit *edSeparateur = nullptr;
    // "Divers"
    controls::TabSheet *pgDivers = nullptr;
    controls::Label *lbColonnes = nullptr;
    controls::CheckBox *cbLemme = nullptr;
    controls::CheckBox *cbCgram = nullptr;
    controls::CheckBox *cbGenre = nullptr;
    controls::CheckBox *cbFreq = nullptr;
    controls::CheckBox *cbNbsyll = nullptr;
    controls::CheckBox *cbTaille = nullptr;
    controls::CheckBox *cbPoint = nullptr;
    controls::CheckBox *cbPH = nullptr;
    controls::GroupBox *gbPerso = nullptr;
    controls::Label *lbNomUser = nullptr;
    controls::Edit *NomUser = nullptr;
    controls::CheckBox *cbTrie = nullptr; // the sorted rack shown before a Scrabble search
    controls::CheckBox *cbCopie = nullptr; // the chosen word copied to the clipboard
    // "Scrabble"
    controls::TabSheet *pgJeux = nullptr;
    controls::Label *lbValeur = nullptr;
    std::array<controls::Label *, 26> letterLabels{}; // lbA ... lbZ
    std::array<controls::Edit *, 26> letterEdits{}; // edA ... edZ
    controls::ComboBox *cbJeux = nullptr;
    controls::Label *Label1 = nullptr;
    controls::Edit *edNomJeux = nullptr;
    controls::BitButton *btAddJeux = nullptr;
    controls::BitButton *btDelJeux = nullptr;

    // ---- Components without a picture
    controls::ImageList *ImageGR = nullptr;
    db::Connection *ZConnectionMySQL = nullptr;
    db::Query *ZQueryMySQL = nullptr;
    db::Query *ZQueryGrille = nullptr;
    db::Query *ZQueryCitation = nullptr;

    // ---- Working state
    // The working texts of the last search (filters, grouping, length
    // condition), shared by the search handlers and the letter grid.
    search::WorkingTexts searchTexts;
    QString alphabet;
    // The two working lists of the grid sorting: the items of a sort
    // sort order, and the words of one item.
    QStringList sortItems;
    QStringList sortWords;

    // The letter-value edit of a letter of the alphabet (either case), or
    // null.
    controls::Edit *letterEdit(QChar letter) const;
    const grid::LetterValues &letterValues() const;
    // The window's components in creation order (the settings walk's order).
    const QList<QObject *> &components() const { return m_components; }
    QString settingsFilePath() const { return m_settingsFile; }

    // Runs a handler: a database error or any other error it raises ends
    // it and is shown in the error box (the application title and the
    // message). Every handler a control triggers goes through here.
    void guarded(const std::function<void()> &action);
    // Shows an error the way the toolkit does. Tests can take the messages
    // instead of boxes.
    void showError(const QString &message);
    void setErrorReporter(std::function<void(const QString &)> reporter) { m_errorReporter = std::move(reporter); }

    // Visibility of a column of the result grid (0 word ... 8 phonetics).
    void setGridColumnVisible(int index, bool visible);

    // Raises the window above the others, restored if it was minimised.
    void bringToFront();

    // The information document of the "Information" page is laid out once
    // the window is up, not during its creation: a large document does not
    // keep the window from appearing.
    enum class InformationState {
        None, // no preview plug-in
        Pending, // waits for the window to be up
        Laying, // being laid out (pages fill in)
        Shown, // laid out
        TooLarge, // larger than kMaxInformationBytes: a notice instead
    };
    InformationState informationState() const { return m_informationState; }
    static constexpr qint64 kMaxInformationBytes = 4 * 1024 * 1024;
    // The grid's column of frequencies, shown rounded.
    static constexpr int kFrequencyColumn = 4;

    // ---- Rhymes and verses
    // The result grid's column of rhyme quality, shown after a sound rhyme.
    static constexpr int kRhymeColumn = 10;
    // "Mots et Exportation": keep only the rhymes of the searched word's
    // gender, and those whose final written consonant agrees with its own.
    controls::CheckBox *cbMemeGenre = nullptr;
    controls::CheckBox *cbRimeOeil = nullptr;
    // The "Vers" page: the verses typed, their count and rhymes, line by line.
    controls::TabSheet *tsVers = nullptr;
    controls::Memo *meVers = nullptr;
    controls::BitButton *btOuvrirVers = nullptr;
    controls::BitButton *btEnregistrerVers = nullptr;
    controls::BitButton *btEcouterVers = nullptr;
    controls::Label *lbVers = nullptr;
    // The word page's button that says the word.
    controls::BitButton *btEcouterMot = nullptr;
    QTableWidget *grVers = nullptr;
    // Counts the verses of the page again (after an edit, at once in tests).
    void analyseVerses();
    // The file the open and save buttons of the verse page use; tests give
    // one instead of the file dialog.
    void setVerseFileChooser(std::function<QString(bool save)> chooser) { m_verseFileChooser = std::move(chooser); }
    void btOuvrirVersClick(QObject *sender);
    void btEnregistrerVersClick(QObject *sender);
    // A click on a cell of the verse grid: on the rhyme column, the rhymes
    // of the verse's last word.
    void grVersCellClick(int row, int column);
    // A word the dictionary lacks: its pronunciation guessed by the speech
    // synthesizer fills the pronunciation list, which the user may then
    // edit; false when nothing could be guessed.
    bool guessPronunciation(const QString &word);
    void setPronunciationGuessed(bool guessed);
    bool pronunciationGuessed() const { return m_pronunciationGuessed; }
    // Says a text through the desktop's sound output, in a worker thread;
    // the button is disabled meanwhile and, when there is no sound output,
    // says why in its caption and hint.
    void speak(const QString &text, controls::BitButton *button);
    void btEcouterVersClick(QObject *sender);
    void btEcouterMotClick(QObject *sender);
    // Waits for the text being said (at closing).
    void waitForSpeech();

    // ---- Start-up, activation, closing
    void FormCreate();
    void FormActivate();
    void FormCloseQuery(bool &canClose);
    void FormClose();
    void FormDestroy();
    void ZConnectionMySQLAfterConnect(db::Connection &connection);
    void btSaveClick(QObject *sender);
    void btFermerClick(QObject *sender);
    void imgLogoClick(QObject *sender);
    void valVersionClick(QObject *sender);
    // The settings: reading (start-up step 4) and the save procedure.
    void readSettings();
    void saveSettings();
    // Tells the user once per run that the settings file cannot be written.
    void reportUnsavedSettings(ProfileError::Reason reason);
    // Where the user left the program (window, mode, word, page): put back
    // after the settings are read, stored with them.
    void restorePlace();
    WindowPlace currentPlace() const;

    // ---- Games and letter values
    void SetScrabbleValues();
    void cbJeuxChange(QObject *sender);
    // Offers to save the values typed for the game the edits show.
    void keepShownGameValues();
    // The window's size at a first start.
    QSize firstStartSize() const;
    void btAddJeuxClick(QObject *sender);
    void btDelJeuxClick(QObject *sender);
    void edNomJeuxKeyPress(QObject *sender, QChar &key);
    void LetterValueKeyPress(QObject *sender, QChar &key);

    // ---- Search, grid, word page, export and the plug-ins
    // The search (search/): the filters as the configuration page sets
    // them, the column switches, the letter-grid builder and the crossword's
    // letter cells.
    search::Filters searchFilters() const;
    void applyColumnSwitches();
    search::Statement LetterGridStatement(search::Request request, int flag);
    void createLetterCells();
    void destroyLetterCells();
    void LetterCellKeyPress(QObject *sender, QChar &key);
    // Backspace in a letter cell.
    void letterCellBackspace(QLineEdit *cell);
    int letterCellCount() const;
    // The result grid (grid/) and the word page (detail/).
    void ZQueryGrilleCalcFields(db::Query &dataSet);
    void ZQueryGrilleAfterScroll(db::Query &dataSet);
    void grListeMotTitleBtnClick(QObject *sender, int column);
    void ToggleColumnSort(db::Query *query, const QString &fieldName);
    int SortStateOf(const QString &order, const QString &fieldName) const;
    void DrawSortGlyph(QPainter *canvas, const QRect &rect, const QString &fieldName, db::Query *query) const;
    int WordScore(const QString &word) const;
    void showCurrentWord();
    void btChercherClick(QObject *sender);
    // The count label for what the grid shows: the rows of the last search,
    // or the dictionary's size while no result is shown.
    void showResultCount();
    // A letter cell of the crossword ("Lettre0" ...).
    bool isLetterCell(const QObject *object) const;
    void valRechercheChange(QObject *sender);
    void valPhonetiqueChange(QObject *sender);
    void btDuplicateClick(QObject *sender);
    void setupResultGrid();
    // Sizes the result grid's columns so that no value is cut: each column
    // at least its own width and as wide as its widest value (measured over
    // every row when measure is set), the word column filling the rest.
    void fitResultColumns(bool measure);
    void setupWordPage();
    // The window's keys (keyboard.cpp): Ctrl+F the word, Ctrl+C the grid's
    // selected words, Ctrl+E the export, F1 the information page.
    // Returns true when the key was one of them and has been handled.
    bool windowKey(QWidget *target, const QKeyEvent *key);
    void focusWord();
    // The words of the grid's selected rows, one a line, top to bottom.
    QString selectedWords() const;
    // Words lead to words (wordlinks.cpp): the double clicks on words, the
    // searches gone back and forward through, the recent words.
    void setupWordLinks();
    // Opens the dictionary page of a word (mode "Définition :").
    void lookUpWord(const QString &word);
    // The word page of the grid's entry written as the word (or the first).
    void showWordEntry(const QString &word);
    // A search run: remembered for Alt+Left, Alt+Right and the drop-down.
    void recordSearch(int mode, const QString &word);
    // Alt+Left (forward false), Alt+Right (true): the search before or after.
    void replayVisit(bool forward);
    void showRecentWords();
    QStringList recentWords() const { return m_history.recentWords(); }
    void setRecentWords(const QStringList &words);
    const SearchHistory &history() const { return m_history; }
    QCompleter *recentWordsList() const { return m_recentCompleter; }
    // The list leaving the program (resultoutputhandlers.cpp): the grid's
    // rows in its order, its visible columns, under the search's title.
    resultoutput::Table resultTable() const;
    QString resultTitle() const;
    void btEnregistrerClick(QObject *sender);
    void btImprimerClick(QObject *sender);
    // Saves the list (CSV for a ".csv" name, else the words); false when
    // cancelled or failed (the file is then left as it was).
    bool saveResultList(const QString &fileName);
    // A stand-alone preview holding the printed list, not yet shown; 0 when
    // cancelled or impossible.
    quintptr prepareResultPrint(const resultoutput::Paper &paper);
    // What the buttons ask the user, replaced by tests.
    void setOutputFileChooser(std::function<QString()> chooser) { m_outputFileChooser = std::move(chooser); }
    void setPaperChooser(std::function<int()> chooser) { m_paperChooser = std::move(chooser); }
    TDocRtf *previewBinding() const { return m_previewBinding; }
    void startEmbeddedPreview();
    void renderInformationDocument();
    // How to get a sound dictionary back, for the messages of damage.
    QString rebuildHint() const;
    void applyInterfaceDescription();
    void destroyEmbeddedPreview();
    void freePreviewBinding();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    template <typename T> T *make(QWidget *parent, const char *name);
    void applyWindowLook();
    void createHead();
    void createSearchRows();
    void createPages();
    void createListPage();
    void createWordPage();
    void createConfigPage();
    void createGamesPage();
    void createRhymeFilters();
    void createVersePage();
    void connectVersePage();
    void createDataComponents();
    void connectHandlers();
    void loadSortGlyphs();
    // Connects a signal to a handler that runs through the guard.
    template <typename Sender, typename Signal>
    void on(Sender *sender, Signal signal, void (TPendForm::*handler)(QObject *));

    QString m_settingsFile;
    QList<QObject *> m_components;
    KeyFilter *m_letterValueFilter = nullptr;
    KeyFilter *m_gameNameFilter = nullptr;
    QObject *m_letterCellFilter = nullptr;
    QObject *m_titleComponent = nullptr;
    // The preview binding and the embedded preview of the "Information" page.
    TDocRtf *m_previewBinding = nullptr;
    quintptr m_embeddedPreview = 0;
    InformationState m_informationState = InformationState::None;
    bool m_closeAfterInformation = false;
    std::function<void(const QString &)> m_errorReporter;
    bool m_ignoreNextActivation = false;
    // The count label's text for the whole dictionary, counted at connection.
    QString m_dictionarySize;
    // The rack of the Scrabble search the grid shows: with blanks, the
    // letters it lacks score nothing. Empty for the other modes.
    QString m_scoreRack;
    // The game whose stored values the letter edits were filled with (empty:
    // the built-in table).
    QString m_shownGame;
    mutable std::optional<grid::LetterValues> m_letterValues; // read from the letter edits
    SearchHistory m_history;
    // The title of the printed list: the mode and the word of the search.
    QString m_lastSearchTitle;
    std::function<QString()> m_outputFileChooser;
    std::function<int()> m_paperChooser;
    QStringListModel *m_recentWords = nullptr;
    QCompleter *m_recentCompleter = nullptr;
    // The word the pronunciation list was filled for.
    QString m_pronunciationWord;
    // Per result grid column, the width its widest value needs (0: none).
    std::array<int, 9> m_contentWidths{};
    bool m_unsavedSettingsReported = false;
    bool m_created = false;
    // The pronunciation the grid's rhymes were searched for (the quality
    // column compares with it); empty after another search.
    QString m_rhymePronunciation;
    bool m_pronunciationGuessed = false;
    // The dictionary's readings of the verse page's words, looked up once.
    QHash<QString, verse::WordReading> m_verseReadings;
    std::function<QString(bool save)> m_verseFileChooser;
    QTimer *m_verseTimer = nullptr;
    QThread *m_speechThread = nullptr;
    // The window's stored geometry, when there was one fit for a screen.
    QRect m_restoredGeometry;
};
