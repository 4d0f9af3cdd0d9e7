/*
 * Starts the main window on a settings file in a temporary folder and checks what it reads, what
 * it saves back, and how its controls, close question and activation behave. init() runs first and
 * leaves only a path in m_ini, so a test that needs stored values has to write them there before
 * it calls makeWindow, whose start-up both reads and saves the settings. Messages the window would
 * show are gathered in an errors list, declared before the window so that it outlives it. Results
 * are then read from the controls, or from the file itself through ProfileFile or readFile.
 */
#include "mainwindowfixture.h"

#include "connection.h"
#include "lettervalues.h"
#include "profilefile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace MainWindowFixture;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// rows to the slot of the same name, and init() runs again for each row, so no row sees the
// settings of another. No window is kept here: the members hold just the folder and the path.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstStartWithoutFile();
    void oddValues_data();
    void oddValues();
    void nameKeepsItsFolderAsHint();
    void gameListQuotingRoundTrip();
    void columnSwitchStoredAsZeroHidesColumn();
    void filterBoxesComeBeforeColumnSwitches();
    void unwritableFileIsReportedOnce();
    void readOnlyFileIsKept();
    void startDoesNotRewriteUnchangedFile();

    void noToCloseQuestionKeepsWindow();
    void quiterSavesEvenWhenAnswerIsNo();
    void yesClosesAndDisconnects();
    void failedActivationShowsErrorAndTriesAgain();

    void controlsOfferTheirProperties_data();
    void controlsOfferTheirProperties();
    void storedKindsAreDistinct();
    void imageListHoldsSortGlyphs();
    void enterMovesFocusLikeTab();
    void controlsFollowTheWindowSize();
    void bringToFrontRestoresMinimisedWindow();
    void versionLabel();

private:
    // Owns the folder of the running test; the folder and its content are deleted when the pointer
    // is replaced or the test object ends.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ini;
};

// Gives the coming test, or data row, a settings path where nothing exists yet.
void TestMainWindow::init()
{
    // The new folder is made before the assignment deletes the old one, so the two never share a
    // path and a leftover file cannot be taken for the new one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // This only composes the path. With no file there, a test that writes nothing sees a first
    // start.
    m_ini = m_dir->filePath(QStringLiteral("Lexiscan.ini"));
}

// Fixes the defaults: first in the controls, then in the file that start-up wrote from them. A
// changed default has to be changed in both halves.
void TestMainWindow::firstStartWithoutFile()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);

    // Both bounds are included: words of every length are listed.
    QCOMPARE(w->NbMotMin->value(), 1);
    QCOMPARE(w->NbMotMax->value(), 25);
    QVERIFY(!w->cbLimit->isChecked());
    QVERIFY(!w->cbOrtho->isChecked());
    for (auto *box : {w->grMasc, w->grFem, w->grND, w->tpNom, w->tpAdj, w->tpAdv, w->tpVer, w->tpAux, w->tpND, w->tpOno,
                      w->cbLemme, w->cbCgram, w->cbGenre, w->cbFreq, w->cbNbsyll, w->cbTaille, w->cbPoint, w->cbPH})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(w->edSeparateur->text(), QString());
    QCOMPARE(w->NomUser->text(), QString());
    QCOMPARE(w->cbJeux->count(), 1);
    QCOMPARE(w->cbJeux->itemText(0), u"Scrabble"_qs);
    QCOMPARE(w->cbJeux->currentIndex(), 0);
    // Columns 1 to 8 each have a switch among the boxes checked above; column 0, the word itself,
    // has none and is not tested.
    for (int column = 1; column <= 8; ++column)
        QVERIFY(w->grListeMot->columnShown(column));

    // Start-up ends with a save: every stored key is in the file.
    const ProfileFile file(m_ini);
    // The lists are compared in order, so this also fixes the sequence in which keys are written:
    // a new stored control must be added here at its own place, not just at the end. The letter
    // edits are absent because they are saved under the game's name.
    const QStringList expected
        = {"NbMotMin",     "NbMotMax", "NbSyllMin", "NbSyllMax", "cbLimit",     "cbOrtho",    "grMasc",   "grFem",
           "grND",         "tpNom",    "tpAdj",     "tpAdv",     "tpVer",       "tpAux",      "tpND",     "tpOno",
           "edSeparateur", "cbLemme",  "cbCgram",   "cbGenre",   "cbFreq",      "cbNbsyll",   "cbTaille", "cbPoint",
           "cbPH",         "NomUser",  "cbTrie",    "cbCopie",   "cbMemeGenre", "cbRimeOeil", "cbJeux"};
    QCOMPARE(file.keys(u"Config"_qs), expected);
    QCOMPARE(file.readString(u"Config"_qs, u"NbMotMin"_qs, {}), u"1"_qs);
    QCOMPARE(file.readString(u"Config"_qs, u"cbLimit"_qs, {}), u"0"_qs);
    QCOMPARE(file.readString(u"Config"_qs, u"cbPH"_qs, {}), u"1"_qs);
    QCOMPARE(file.readString(u"Config"_qs, u"cbJeux"_qs, {}), u"Scrabble"_qs);
    // The selected game's letters go into its own section.
    QCOMPARE(file.keys(u"Scrabble"_qs).size(), 26);
    // One key per letter makes the 26; K stands as a sample, with the value 10.
    QCOMPARE(file.readString(u"Scrabble"_qs, u"edK"_qs, {}), u"10"_qs);
    QVERIFY(errors.isEmpty());
}

// Each row gives one line for the settings file, then the control, the property and the value
// expected once the window has started.
void TestMainWindow::oddValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // Unreadable text falls back to a different value for each bound, 1 here and 25 in the next
    // row, so that a spoilt file still lists words of every length.
    QTest::newRow("letters for the lower bound give its minimum") << QByteArray("NbMotMin=abc") << "NbMotMin"
                                                                  << "Value" << QVariant(1);
    QTest::newRow("letters for the upper bound give its maximum") << QByteArray("NbMotMax=x") << "NbMotMax"
                                                                  << "Value" << QVariant(25);
    QTest::newRow("bound in range") << QByteArray("NbMotMin=7") << "NbMotMin"
                                    << "Value" << QVariant(7);
    // A number that can be read but is too large is not replaced by a default but clamped: 99
    // becomes 25. For this control both ways end at 25.
    QTest::newRow("bound above the range is held to it") << QByteArray("NbMotMax=99") << "NbMotMax"
                                                         << "Value" << QVariant(25);
    // A number other than 0 counts as true, not just the 1 that the program writes itself.
    QTest::newRow("boolean 5 reads as checked") << QByteArray("cbLimit=5") << "cbLimit"
                                                << "Checked" << QVariant(true);
    QTest::newRow("boolean 0 reads as unchecked") << QByteArray("tpNom=0") << "tpNom"
                                                  << "Checked" << QVariant(false);
    // This row and the next show that the words are not understood as yes or no: "oui" leaves
    // cbOrtho unchecked and "non" leaves grFem checked, because each falls back to its own
    // default.
    QTest::newRow("boolean letters read as missing, unchecked by default") << QByteArray("cbOrtho=oui") << "cbOrtho"
                                                                           << "Checked" << QVariant(false);
    QTest::newRow("boolean letters read as missing, checked by default") << QByteArray("grFem=non") << "grFem"
                                                                         << "Checked" << QVariant(true);
    QTest::newRow("separator text") << QByteArray("edSeparateur=|") << "edSeparateur"
                                    << "Text" << QVariant(u"|"_qs);
    // 7 is within the control's maximum of 10, so the 2 that remains can only mean that the line
    // was ignored, not that it was clamped.
    QTest::newRow("richness spin is not read") << QByteArray("nbRichesse=7") << "nbRichesse"
                                               << "Value" << QVariant(2);
    QTest::newRow("word edit is not read") << QByteArray("MotToFind=chat") << "MotToFind"
                                           << "Text" << QVariant(QString());
    // The edit shows the name of the selected game instead, which is Scrabble when the file lists
    // no games.
    QTest::newRow("game name edit is not read") << QByteArray("edNomJeux=autre") << "edNomJeux"
                                                << "Text" << QVariant(u"Scrabble"_qs);
}

// Runs once per row, with a file that holds nothing but the row's line, so every other setting is
// at its default.
void TestMainWindow::oddValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // The section is in lower case here while the other tests write "[Config]". The row that
    // expects 7 instead of the default 1 passes only if section names match whatever their case.
    writeFile(m_ini, "[config]\n" + line + "\n");
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    // Controls are found by object name, which is also their key in the file; a renamed control
    // fails here before its value is looked at.
    QObject *object = w->findChild<QObject *>(control);
    QVERIFY(object);
    QCOMPARE(object->property(property.toLatin1()), expected);
}

// A stored name with a path is split after the last backslash: "Jean" is shown and "C:\Docs\" is
// kept in the hint.
void TestMainWindow::nameKeepsItsFolderAsHint()
{
    writeFile(m_ini, "[Config]\nNomUser=C:\\Docs\\Jean\n");
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QCOMPARE(w->NomUser->text(), u"Jean"_qs);
    QCOMPARE(w->NomUser->hint(), u"C:\\Docs\\"_qs);

    // Saving has to join hint and text again. Writing the text alone would lose the folder at the
    // first save.
    w->btSave->click();
    QCOMPARE(ProfileFile(m_ini).readString(u"Config"_qs, u"NomUser"_qs, {}), u"C:\\Docs\\Jean"_qs);
}

// The game names share one value, separated by commas. A name with a space is put in quotes, a
// plain one is not, and reading takes the quotes off again.
void TestMainWindow::gameListQuotingRoundTrip()
{
    writeFile(m_ini, "[Config]\ncbJeux=Scrabble,\"Mon jeu\"\n");
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QCOMPARE(w->cbJeux->count(), 2);
    QCOMPARE(w->cbJeux->itemText(0), u"Scrabble"_qs);
    QCOMPARE(w->cbJeux->itemText(1), u"Mon jeu"_qs);
    // Start-up saved it back in the same form.
    QCOMPARE(ProfileFile(m_ini).readString(u"Config"_qs, u"cbJeux"_qs, {}), u"Scrabble,\"Mon jeu\""_qs);
}

// Covers the case where two controls act on one column: tpNom=1 would show column 1, cbLemme=0
// hides it, and the one applied last wins.
void TestMainWindow::columnSwitchStoredAsZeroHidesColumn()
{
    writeFile(m_ini, "[Config]\ncbFreq=0\ncbLemme=0\ntpNom=1\n");
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QVERIFY(!w->cbFreq->isChecked());
    QVERIFY(!w->grListeMot->columnShown(4));
    // Column 5 has no line in the file and stays visible, so hiding column 4 did not touch its
    // neighbour.
    QVERIFY(w->grListeMot->columnShown(5));
    // The filter boxes set column 1 too, but the column switch comes last.
    QVERIFY(!w->grListeMot->columnShown(1));
}

// Checks the order of components() itself, on which the outcome of the column switch test depends.
// Moving a control in that list can change what a stored file does at start.
void TestMainWindow::filterBoxesComeBeforeColumnSwitches()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    const QList<QObject *> &order = w->components();
    // cbLemme is the first of the column switches in the stored order, so a box placed before it
    // is placed before all of them.
    const qsizetype firstSwitch = order.indexOf(w->cbLemme);
    for (QObject *box :
         {static_cast<QObject *>(w->grMasc), static_cast<QObject *>(w->tpOno), static_cast<QObject *>(w->tpND)})
        QVERIFY(order.indexOf(box) < firstSwitch);
    QVERIFY(order.indexOf(w->NbMotMin) < order.indexOf(w->NbMotMax));
    // The letter edits come before the game list; z is the last of them.
    QVERIFY(order.indexOf(w->letterEdit(u'z')) < order.indexOf(w->cbJeux));
}

void TestMainWindow::unwritableFileIsReportedOnce()
{
    // A folder in the settings file's place: reads give the defaults; the
    // save of the start-up fails and says so once, with the file's path;
    // each later save tries again and says so once more.
    QVERIFY(QDir().mkpath(m_ini));
    // Nothing in this list is cleared during the test, so the counts below are running totals: 1
    // after start-up, 2 after the failed save, and still 2 after the save that succeeds.
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QCOMPARE(w->NbMotMin->value(), 1);
    // The message may arrive only once the event loop runs, so the count is polled instead of
    // being read at once.
    QTRY_COMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(u"Les réglages n'ont pas pu être enregistrés dans le fichier « "_qs + m_ini
                                       + u" » : un dossier porte ce nom."_qs),
             qPrintable(errors.first()));
    w->btSave->click();
    QTRY_COMPARE(errors.size(), 2);
    // Lets the event loop run a little longer, so that a second message for the same save would be
    // counted by the next line.
    QTest::qWait(20);
    QCOMPARE(errors.size(), 2);
    // Once the folder is gone, the next save writes the file.
    QVERIFY(QDir(m_ini).removeRecursively());
    w->btSave->click();
    QTest::qWait(20);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(ProfileFile(m_ini).readString(u"Config"_qs, u"NbMotMin"_qs, {}), u"1"_qs);
}

void TestMainWindow::readOnlyFileIsKept()
{
    // Read-only settings are the user's choice: the file keeps its content
    // and its mode (even for a user whom the system lets write anywhere), a
    // start that changes nothing says nothing, and a save that would change
    // it says why it cannot.
    {
        // This first start creates the file with the defaults. The window is gone at the end of
        // the block, before the file is made read-only.
        QStringList errors;
        auto w = makeWindow(m_ini, &errors);
    }
    const QByteArray before = readFile(m_ini);
    QVERIFY(before.contains("NbMotMin=1"));
    // The three flags add up to 0x4044. The last check masks the mode with 0x7077 and expects the
    // same value, so a save that replaced the file or made it writable would be noticed.
    QVERIFY(QFile::setPermissions(m_ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    // A late message would come in during this wait; without it the empty list would prove little.
    QTest::qWait(20);
    QCOMPARE(errors, QStringList());
    // Makes the settings differ from the file. Without a difference the save has nothing to write
    // and would stay silent.
    w->NbMotMin->setValue(9);
    w->btSave->click();
    QTRY_COMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(u" » : le fichier est en lecture seule."_qs), qPrintable(errors.first()));
    QCOMPARE(readFile(m_ini), before);
    // Owner, group and others; the "user" flags say what this user may do.
    QCOMPARE(QFileInfo(m_ini).permissions() & QFile::Permissions(0x7077),
             QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

// A save compares before it writes: when the content would be the same, the file is left alone,
// both at start-up and on the save button.
void TestMainWindow::startDoesNotRewriteUnchangedFile()
{
    {
        // Creates the file that the second start must leave alone.
        QStringList errors;
        auto w = makeWindow(m_ini, &errors);
    }
    const QDateTime written = QFileInfo(m_ini).lastModified();
    const QByteArray before = readFile(m_ini);
    QTest::qWait(1100); // modification times may count whole seconds
    {
        QStringList errors;
        auto w = makeWindow(m_ini, &errors);
        // The explicit save is covered too, so neither way of saving may touch an unchanged file.
        w->btSave->click();
        QCOMPARE(errors, QStringList());
    }
    QCOMPARE(QFileInfo(m_ini).lastModified(), written);
    QCOMPARE(readFile(m_ini), before);
}

// Answering No makes the window refuse the close event, which is why close() returns false.
void TestMainWindow::noToCloseQuestionKeepsWindow()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QString question;
    // The answer has to be prepared first: close() does not return until its question has been
    // answered.
    answerNextBox(QMessageBox::No, &question);
    QVERIFY(!w->close());
    QCOMPARE(question, u"Voulez-vous vraiment quitter l'application ?"_qs);
    QVERIFY(w->isVisible());
}

// The quit button saves before it asks, so the new values are in the file even though the window
// stays open. The close box behaves differently, as the next test shows.
void TestMainWindow::quiterSavesEvenWhenAnswerIsNo()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->NbMotMin->setValue(9);
    // The accented letter also checks that text outside ASCII survives the way to the file and
    // back.
    w->NomUser->setText(u"Zoé"_qs);
    QString question;
    answerNextBox(QMessageBox::No, &question);
    w->btFermer->click();
    // Shows that the question really appeared; a visible window alone would also fit a button that
    // did nothing.
    QVERIFY(!question.isEmpty());
    QVERIFY(w->isVisible());
    const ProfileFile file(m_ini);
    QCOMPARE(file.readString(u"Config"_qs, u"NbMotMin"_qs, {}), u"9"_qs);
    QCOMPARE(file.readString(u"Config"_qs, u"NomUser"_qs, {}), u"Zoé"_qs);
}

// Closing directly, without the quit button, asks the same question but does not save.
void TestMainWindow::yesClosesAndDisconnects()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // An unsaved change: start-up stored 1, so finding 1 again at the end shows that the 9 was
    // dropped.
    w->NbMotMin->setValue(9);
    QString question;
    answerNextBox(QMessageBox::Yes, &question);
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QVERIFY(!w->ZConnectionMySQL->isConnected());
    // Closing through the close box writes nothing.
    QCOMPARE(ProfileFile(m_ini).readString(u"Config"_qs, u"NbMotMin"_qs, {}), u"1"_qs);
}

void TestMainWindow::failedActivationShowsErrorAndTriesAgain()
{
    // The current folder has no "data": the server cannot start.
    QDir::setCurrent(m_dir->path());
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    // A marker text: a failed activation must leave the label as it found it.
    w->lbNbTrouver->setText(u"avant"_qs);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once, so the error can be counted on the next line without waiting.
    QApplication::sendEvent(w.get(), &activate);
    QCOMPARE(errors.size(), 1);
    QVERIFY(!errors.first().isEmpty());
    QCOMPARE(w->lbNbTrouver->text(), u"avant"_qs);
    // The window stays usable and the next activation tries again.
    QApplication::sendEvent(w.get(), &activate);
    QCOMPARE(errors.size(), 2);
    // Saving needs no database, so the button still works and adds no third message.
    w->btSave->click();
    QCOMPARE(errors.size(), 2);
}

// Each row names a control, one of its declared properties and the value it has after a first
// start with no settings file.
void TestMainWindow::controlsOfferTheirProperties_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("search mode hint") << "valRecherche"
                                      << "Hint" << QVariant(u"Type de recherche !"_qs);
    QTest::newRow("word hint") << "MotToFind"
                               << "Hint" << QVariant(u"Mot pour la recherche !"_qs);
    // This edit exists but is hidden at start, and the next row shows that it already holds its
    // text, 5.
    QTest::newRow("letter count hidden") << "edNbLettre"
                                         << "Visible" << QVariant(false);
    QTest::newRow("letter count starts at 5") << "edNbLettre"
                                              << "Text" << QVariant(u"5"_qs);
    QTest::newRow("search button") << "btChercher"
                                   << "Caption" << QVariant(u"Chercher"_qs);
    QTest::newRow("search button hint") << "btChercher"
                                        << "Hint" << QVariant(u"Lancer la recherche !"_qs);
    QTest::newRow("richness") << "nbRichesse"
                              << "Value" << QVariant(2);
    QTest::newRow("richness bound") << "nbRichesse"
                                    << "MaxValue" << QVariant(10);
    QTest::newRow("quit button") << "btFermer"
                                 << "Caption" << QVariant(u"Quiter"_qs);
    QTest::newRow("quit hint") << "btFermer"
                               << "Hint" << QVariant(u"Quitter !"_qs);
    QTest::newRow("export disabled") << "btDuplicate"
                                     << "Enabled" << QVariant(false);
    QTest::newRow("export width") << "btDuplicate"
                                  << "Width" << QVariant(84);
    QTest::newRow("save hint") << "btSave"
                               << "Hint" << QVariant(u"Sauvegarde de la configuration"_qs);
    QTest::newRow("logo width") << "imgLogo"
                                << "Width" << QVariant(208);
    QTest::newRow("logo height") << "imgLogo"
                                 << "Height" << QVariant(88);
    QTest::newRow("link colour") << "lbSiteAdPoeme"
                                 << "FontColor" << QVariant(0x00A00000);
    QTest::newRow("column switch tag") << "cbPoint"
                                       << "Tag" << QVariant(10);
    // The hint of a column switch is the number of its column, kept as text: 7 for cbPoint, as
    // cbFreq stands for 4 and cbLemme for 1.
    QTest::newRow("column switch hint") << "cbPoint"
                                        << "Hint" << QVariant(u"7"_qs);
    // A filter box holds a column number in the same way. Its 1 is the column of cbLemme, which is
    // why the order of the two kinds matters at start.
    QTest::newRow("filter box hint") << "tpOno"
                                     << "Hint" << QVariant(u"1"_qs);
    QTest::newRow("root filter tag") << "cbLimit"
                                     << "Tag" << QVariant(0);
    QTest::newRow("separator tag") << "edSeparateur"
                                   << "Tag" << QVariant(4);
    QTest::newRow("separator length") << "edSeparateur"
                                      << "MaxLength" << QVariant(1);
    QTest::newRow("name tag") << "NomUser"
                              << "Tag" << QVariant(1);
    QTest::newRow("letter tag") << "edQ"
                                << "Tag" << QVariant(99);
    // The lowest byte is red, as the test of the stored kinds shows with 0x000000FF. Here it is
    // 0xCE, a red of 206.
    QTest::newRow("letter colour") << "edQ"
                                   << "Color" << QVariant(0x00FFE7CE);
    QTest::newRow("letter width") << "edQ"
                                  << "Width" << QVariant(32);
    QTest::newRow("game list hint") << "cbJeux"
                                    << "Hint" << QVariant(u"Nom du jeux"_qs);
    QTest::newRow("game name") << "edNomJeux"
                               << "Text" << QVariant(u"Scrabble"_qs);
    QTest::newRow("new game button") << "btAddJeux"
                                     << "Caption" << QVariant(u"Nouveau Jeu"_qs);
    QTest::newRow("info page caption") << "tsInfo"
                                       << "Caption" << QVariant(u"Information"_qs);
    // -1 means that the tab has no picture; picture numbers start at 0.
    QTest::newRow("page without picture") << "tsListe"
                                          << "ImageIndex" << QVariant(-1);
    QTest::newRow("games page caption") << "pgJeux"
                                        << "Caption" << QVariant(u"Scrabble"_qs);
    QTest::newRow("bit button glyphs") << "btSave"
                                       << "NumGlyphs" << QVariant(1);
}

void TestMainWindow::controlsOfferTheirProperties()
{
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QObject *object = w->findChild<QObject *>(control);
    QVERIFY(object);
    // property() also answers for names attached at run time, so a matching value alone would not
    // prove that the class declares the property.
    QVERIFY2(object->metaObject()->indexOfProperty(property.toLatin1()) >= 0, "not a declared property");
    QCOMPARE(object->property(property.toLatin1()), expected);
}

// The first two checks fit the settings rows above: the word edit and the richness spin are not of
// the stored classes, and their lines in the file are ignored.
void TestMainWindow::storedKindsAreDistinct()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QVERIFY(!qobject_cast<controls::Edit *>(w->MotToFind));
    QVERIFY(!qobject_cast<controls::SpinEdit *>(w->nbRichesse));
    // Writing the common properties by name reaches the control.
    QVERIFY(w->valPhonetique->setProperty("Color", 0x000000FF));
    QCOMPARE(w->valPhonetique->palette().color(QPalette::Base), QColor(255, 0, 0));
    QVERIFY(w->btChercher->setProperty("Left", 300));
    QCOMPARE(w->btChercher->x(), 300);
    // The start-up list has three pictures, 0 to 2, so this picks the last one, and the tab must
    // then show an icon.
    QVERIFY(w->tsDico->setProperty("ImageIndex", 2));
    QVERIFY(!w->pcGenerale->tabIcon(w->pcGenerale->indexOf(w->tsDico)).isNull());
}

void TestMainWindow::imageListHoldsSortGlyphs()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    QCOMPARE(w->ImageGR->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QImage image = w->ImageGR->pixmap(i).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        // The black background is transparent.
        QCOMPARE(qAlpha(image.pixel(0, 15)), 0);
    }
    // The whole image has the colour that is passed as the mask, so every pixel of the added
    // picture has to come out transparent.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Starts at a value that no added picture can have, so a call that leaves it unset is noticed.
    int index = -1;
    QVERIFY(QMetaObject::invokeMethod(w->ImageGR, "AddMasked", Q_RETURN_ARG(int, index), Q_ARG(QImage, red),
                                      Q_ARG(QColor, QColor(Qt::red))));
    // The list held 3 pictures, so the new one gets the next number, 3.
    QCOMPARE(index, 3);
    QCOMPARE(qAlpha(w->ImageGR->pixmap(3).toImage().pixel(1, 1)), 0);
}

void TestMainWindow::enterMovesFocusLikeTab()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    w->show();
    // The window must be active, not just visible, because keyboard focus is given only in the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The letters are on a page inside another page. Both must be in front, since a control on a
    // hidden page cannot take the focus.
    w->pcGenerale->setCurrentWidget(w->tsCfg);
    w->pcConfig->setCurrentWidget(w->pgJeux);
    w->letterEdit(u'a')->setFocus();
    QTRY_VERIFY(w->letterEdit(u'a')->hasFocus());
    QTest::keyClick(w->letterEdit(u'a'), Qt::Key_Return);
    QVERIFY(w->letterEdit(u'b')->hasFocus());
    // Return and the keypad's Enter are two different key codes in Qt, so each is tried once.
    QTest::keyClick(w->letterEdit(u'b'), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(w->letterEdit(u'c')->hasFocus());
}

void TestMainWindow::controlsFollowTheWindowSize()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->pcGenerale->setCurrentWidget(w->tsCfg);
    w->pcConfig->setCurrentWidget(w->pgJeux);
    // Lets pending layout work finish, so that the positions recorded below are final.
    QApplication::processEvents();
    const QRect pages = w->pcGenerale->geometry();
    const QRect search = w->btChercher->geometry();
    const QRect word = w->MotToFind->geometry();
    const QRect games = w->cbJeux->geometry();
    // This button sits inside a nested page, so its own geometry would be relative to that page.
    // Mapping it to the window makes the positions before and after comparable.
    const QPoint save = w->btSave->mapTo(w.get(), QPoint(0, 0));

    // Different amounts for width and height, so that a mix-up of the two would show: the search
    // button moves by (100, 0), the save button by (100, 60).
    w->resize(w->width() + 100, w->height() + 60);
    QApplication::processEvents();
    // The pages fill the rest of the window; the buttons keep to the right
    // edge; the word edit and the game list stretch.
    QCOMPARE(w->pcGenerale->geometry(), pages.adjusted(0, 0, 100, 60));
    QCOMPARE(w->btChercher->geometry(), search.translated(100, 0));
    QCOMPARE(w->MotToFind->geometry(), word.adjusted(0, 0, 100, 0));
    QCOMPARE(w->cbJeux->geometry(), games.adjusted(0, 0, 100, 0));
    QCOMPARE(w->btSave->mapTo(w.get(), QPoint(0, 0)), save + QPoint(100, 60));
    // The list of a drop-down can be chosen by its text.
    QVERIFY(w->valRecherche->setProperty("Text", u"Contenant :"_qs));
    // The entry with this text is the fifth in the list, so its index is 4.
    QCOMPARE(w->valRecherche->currentIndex(), 4);
}

void TestMainWindow::bringToFrontRestoresMinimisedWindow()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    w->showMinimized();
    // The window system may change the state a moment later, so both the minimising and the
    // restoring are polled.
    QTRY_VERIFY(w->isMinimized());
    w->bringToFront();
    QTRY_VERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
}

void TestMainWindow::versionLabel()
{
    QStringList errors;
    auto w = makeWindow(m_ini, &errors);
    // The test program carries no version record.
    QCOMPARE(w->valVersion->text(), u"Version : ?.?.?.? (12)"_qs);
    QCOMPARE(w->lbSiteAdLogiciel->text(), w->lbSiteAdLogiciel->hint());
    // Without this check the comparison above would also pass if text and hint were both empty.
    QVERIFY(!w->lbSiteAdLogiciel->text().isEmpty());
}

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// meta-object code for the class, because the class is declared in this source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
