#include "mainwindowfixture.h"

#include "lettervalues.h"
#include "messagebox.h"
#include "profilefile.h"

#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace MainWindowFixture;

class TestGames : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void builtInTable();
    void newGameStartsAtZeroAndKeepsItsValues();
    void firstGameAlwaysShowsTheBuiltInTable();
    void twoGamesKeepDifferentValues();
    void deleteFirstGameDoesNothing();
    void deleteOtherGameRemovesEntryAndSection();
    void nameKeepsCapitalsAndAccents();
    void unsavedValuesAreOfferedBeforeAnotherGame();
    void userMakesAGameAndFillsIt();
    void nameIsRefusedWithAMessage_data();
    void nameIsRefusedWithAMessage();
    void eraseAsksFirst();
    void storedListKeepsTheBuiltInGame_data();
    void storedListKeepsTheBuiltInGame();
    void reservedNameIsRefused_data();
    void reservedNameIsRefused();
    void gameNameKeys_data();
    void gameNameKeys();
    void letterValueKeys_data();
    void letterValueKeys();
    void keysThatTypeNothingPass();
    void everyCharacterIsFiltered_data();
    void everyCharacterIsFiltered();

private:
    std::unique_ptr<TPendForm> window();
    // Picks the game as a user does (runs the change handler).
    static void pick(TPendForm *w, int index);
    static QString values(TPendForm *w);
    static void setValues(TPendForm *w, const QString &value);
    static void addGame(TPendForm *w, const QString &name);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ini;
    QStringList m_errors;
    // The message boxes' texts, and the answer given to each.
    QStringList m_messages;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
};

void TestGames::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ini = m_dir->filePath(QStringLiteral("Lexiscan.ini"));
    m_errors.clear();
    m_messages.clear();
    m_answer = QMessageBox::Yes;
    messagebox::setInterceptor([this](QMessageBox::Icon, const QString &text) {
        m_messages << text;
        return m_answer;
    });
}

std::unique_ptr<TPendForm> TestGames::window()
{
    return makeWindow(m_ini, &m_errors);
}

void TestGames::pick(TPendForm *w, int index)
{
    w->cbJeux->setCurrentIndex(index);
    emit w->cbJeux->activated(index);
}

QString TestGames::values(TPendForm *w)
{
    QStringList texts;
    for (controls::Edit *edit : w->letterEdits)
        texts.append(edit->text());
    return texts.join(u' ');
}

void TestGames::setValues(TPendForm *w, const QString &value)
{
    for (controls::Edit *edit : w->letterEdits)
        edit->setText(value);
}

void TestGames::addGame(TPendForm *w, const QString &name)
{
    w->edNomJeux->setText(name);
    w->btAddJeux->click();
}

void TestGames::builtInTable()
{
    auto w = window();
    QCOMPARE(values(w.get()), u"1 3 3 2 1 4 2 4 1 8 10 1 2 1 1 3 8 1 1 1 1 4 10 10 10 10"_qs);
}

void TestGames::newGameStartsAtZeroAndKeepsItsValues()
{
    {
        auto w = window();
        addGame(w.get(), u"mots"_qs);
        QCOMPARE(w->cbJeux->count(), 2);
        QCOMPARE(w->cbJeux->currentIndex(), 1); // selected once made
        QCOMPARE(values(w.get()), QStringList(26, u"0"_qs).join(u' '));
        setValues(w.get(), u"5"_qs);
        w->letterEdit(u'z')->setText(u"7"_qs);
        w->btSave->click();
        QCOMPARE(ProfileFile(m_ini).keys(u"mots"_qs).size(), 26);
    }
    auto w = window();
    QCOMPARE(w->cbJeux->itemText(1), u"mots"_qs);
    pick(w.get(), 1);
    QCOMPARE(w->letterEdit(u'a')->text(), u"5"_qs);
    QCOMPARE(w->letterEdit(u'z')->text(), u"7"_qs);
    QVERIFY(m_errors.isEmpty());
}

void TestGames::firstGameAlwaysShowsTheBuiltInTable()
{
    const QString builtIn = values(window().get());
    {
        auto w = window();
        setValues(w.get(), u"9"_qs);
        w->btSave->click();
        pick(w.get(), 0);
        QCOMPARE(values(w.get()), builtIn);
    }
    auto w = window();
    QCOMPARE(values(w.get()), builtIn);
}

void TestGames::twoGamesKeepDifferentValues()
{
    auto w = window();
    addGame(w.get(), u"un"_qs);
    addGame(w.get(), u"deux"_qs);
    pick(w.get(), 1);
    setValues(w.get(), u"1"_qs);
    w->btSave->click();
    pick(w.get(), 2);
    setValues(w.get(), u"2"_qs);
    w->btSave->click();
    pick(w.get(), 1);
    QCOMPARE(w->letterEdit(u'm')->text(), u"1"_qs);
    pick(w.get(), 2);
    QCOMPARE(w->letterEdit(u'm')->text(), u"2"_qs);
}

void TestGames::deleteFirstGameDoesNothing()
{
    auto w = window();
    addGame(w.get(), u"autre"_qs);
    pick(w.get(), 0);
    w->btDelJeux->click();
    QCOMPARE(w->cbJeux->count(), 2);
    QCOMPARE(w->cbJeux->currentIndex(), 0);
    QVERIFY(ProfileFile(m_ini).sectionExists(u"Scrabble"_qs));
    // Said, not silent.
    QCOMPARE(m_messages,
             QStringList{u"Le jeu « Scrabble » est la table d'origine du programme : il ne peut pas "
                         "être effacé."_qs});
}

void TestGames::nameKeepsCapitalsAndAccents()
{
    auto w = window();
    w->edNomJeux->selectAll();
    QTest::keyClicks(w->edNomJeux, u"Mon jeu"_qs);
    QTest::sendKeyEvent(QTest::Click, w->edNomJeux, Qt::Key_unknown, u"é"_qs, Qt::NoModifier);
    QCOMPARE(w->edNomJeux->text(), u"Mon jeué"_qs);
    w->btAddJeux->click();
    QCOMPARE(w->cbJeux->itemText(1), u"Mon jeué"_qs);
    w->btSave->click();
    QCOMPARE(ProfileFile(m_ini).keys(u"Mon jeué"_qs).size(), 26);
}

void TestGames::unsavedValuesAreOfferedBeforeAnotherGame()
{
    auto w = window();
    addGame(w.get(), u"premier"_qs);
    addGame(w.get(), u"second"_qs);
    pick(w.get(), 1);
    QVERIFY(m_messages.isEmpty());
    // Typed, not saved, then another game picked: the user is asked, and
    // "Oui" keeps them.
    w->letterEdit(u'k')->setText(u"12"_qs);
    pick(w.get(), 2);
    QCOMPARE(m_messages, QStringList{u"Enregistrer les valeurs modifiées du jeu « premier » ?"_qs});
    QCOMPARE(w->letterEdit(u'k')->text(), u"0"_qs);
    pick(w.get(), 1);
    QCOMPARE(w->letterEdit(u'k')->text(), u"12"_qs);
    // "Non" drops them.
    m_messages.clear();
    m_answer = QMessageBox::No;
    w->letterEdit(u'k')->setText(u"5"_qs);
    pick(w.get(), 0);
    QCOMPARE(m_messages.size(), 1);
    pick(w.get(), 1);
    QCOMPARE(w->letterEdit(u'k')->text(), u"12"_qs);
    // Nothing typed: nothing asked; the built-in table is never asked for.
    m_messages.clear();
    pick(w.get(), 2);
    w->letterEdit(u'k')->setText(u"3"_qs);
    pick(w.get(), 0);
    w->letterEdit(u'k')->setText(u"4"_qs);
    pick(w.get(), 1);
    QCOMPARE(m_messages.size(), 1);
}

void TestGames::deleteOtherGameRemovesEntryAndSection()
{
    auto w = window();
    addGame(w.get(), u"autre"_qs);
    pick(w.get(), 1);
    setValues(w.get(), u"3"_qs);
    w->btSave->click();
    QVERIFY(ProfileFile(m_ini).sectionExists(u"autre"_qs));

    w->btDelJeux->click();
    QCOMPARE(m_messages, QStringList{u"Effacer le jeu « autre » et ses valeurs ?"_qs});
    QCOMPARE(w->cbJeux->count(), 1);
    // Back on the built-in game, whose values the edits show again.
    QCOMPARE(w->cbJeux->currentIndex(), 0);
    QCOMPARE(w->letterEdit(u'k')->text(), u"10"_qs);
    const ProfileFile file(m_ini);
    QVERIFY(!file.sectionExists(u"autre"_qs));
    QVERIFY(file.sectionExists(u"Config"_qs));
    // The stored list waits for the next save.
    QCOMPARE(file.readString(u"Config"_qs, u"cbJeux"_qs, {}), u"Scrabble,autre"_qs);
    w->btSave->click();
    QCOMPARE(ProfileFile(m_ini).readString(u"Config"_qs, u"cbJeux"_qs, {}), u"Scrabble"_qs);
}

void TestGames::userMakesAGameAndFillsIt()
{
    // Through the page as a user goes: name typed, button clicked, values
    // typed, "Sauver" clicked.
    auto w = window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->pcGenerale->setCurrentWidget(w->tsCfg);
    w->pcConfig->setCurrentWidget(w->pgJeux);
    w->edNomJeux->selectAll();
    QTest::keyClicks(w->edNomJeux, u"duplicate"_qs);
    QTest::mouseClick(w->btAddJeux, Qt::LeftButton);
    QCOMPARE(w->cbJeux->currentText(), u"duplicate"_qs);
    controls::Edit *k = w->letterEdit(u'k');
    k->selectAll();
    QTest::keyClicks(k, u"6"_qs);
    QTest::mouseClick(w->btSave, Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
    const ProfileFile file(m_ini);
    QCOMPARE(file.readString(u"duplicate"_qs, u"edK"_qs, {}), u"6"_qs);
    // The built-in game's section did not take the value.
    QCOMPARE(file.readString(u"Scrabble"_qs, u"edK"_qs, {}), u"10"_qs);
}

void TestGames::nameIsRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("same name twice") << "mots" << u"Le jeu « mots » existe déjà."_qs;
    QTest::newRow("another case, spaces around") << " MOTS " << u"Le jeu « mots » existe déjà."_qs;
    QTest::newRow("the built-in game's name") << "Scrabble" << u"Le jeu « Scrabble » existe déjà."_qs;
    QTest::newRow("no name") << "  " << u"Donnez un nom au nouveau jeu."_qs;
}

void TestGames::nameIsRefusedWithAMessage()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    auto w = window();
    addGame(w.get(), u"mots"_qs);
    m_messages.clear();
    pick(w.get(), 0);
    addGame(w.get(), name);
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(w->cbJeux->count(), 2);
    QCOMPARE(w->cbJeux->currentIndex(), 0); // the selection stays
}

void TestGames::eraseAsksFirst()
{
    auto w = window();
    addGame(w.get(), u"autre"_qs);
    setValues(w.get(), u"3"_qs);
    w->btSave->click();
    m_answer = QMessageBox::No;
    QTest::mouseClick(w->btDelJeux, Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(w->cbJeux->count(), 2);
    QCOMPARE(w->cbJeux->currentText(), u"autre"_qs);
    QCOMPARE(ProfileFile(m_ini).readString(u"autre"_qs, u"edB"_qs, {}), u"3"_qs);
}

void TestGames::storedListKeepsTheBuiltInGame_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("games");
    QTest::newRow("empty list") << QByteArray("[Config]\ncbJeux=\n") << QStringList{"Scrabble"};
    QTest::newRow("a name twice") << QByteArray("[Config]\ncbJeux=Scrabble,mots,Mots,Scrabble\n")
                                  << QStringList{"Scrabble", "mots"};
}

void TestGames::storedListKeepsTheBuiltInGame()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, games);
    writeFile(m_ini, stored);
    auto w = window();
    QStringList items;
    for (int i = 0; i < w->cbJeux->count(); ++i)
        items << w->cbJeux->itemText(i);
    QCOMPARE(items, games);
    QCOMPARE(w->cbJeux->currentIndex(), 0);
    QCOMPARE(w->letterEdit(u'z')->text(), u"10"_qs);
}

void TestGames::reservedNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("same case") << "Config";
    QTest::newRow("lower case") << "config";
    QTest::newRow("surrounded by spaces") << " CONFIG ";
}

void TestGames::reservedNameIsRefused()
{
    QFETCH(QString, name);
    auto w = window();
    addGame(w.get(), name);
    QCOMPARE(w->cbJeux->count(), 1);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_errors.isEmpty());
}

void TestGames::gameNameKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("small letter") << "x"
                                  << "x";
    QTest::newRow("digit") << "7"
                           << "7";
    QTest::newRow("hyphen") << "-"
                            << "-";
    QTest::newRow("underscore") << "_"
                                << "_";
    QTest::newRow("space") << " "
                           << " ";
    QTest::newRow("full stop") << "."
                               << ".";
    QTest::newRow("capital letter") << "A"
                                    << "A";
    QTest::newRow("accented letter") << u"é"_qs << u"é"_qs;
    QTest::newRow("accented capital") << u"É"_qs << u"É"_qs;
    QTest::newRow("ligature") << u"œ"_qs << u"œ"_qs;
    QTest::newRow("multiplication sign") << u"×"_qs << "";
    QTest::newRow("comma") << ","
                           << "";
    QTest::newRow("double quote") << "\""
                                  << "";
}

void TestGames::gameNameKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto w = window();
    w->edNomJeux->clear();
    QTest::sendKeyEvent(QTest::Click, w->edNomJeux, Qt::Key_unknown, typed, Qt::NoModifier);
    QCOMPARE(w->edNomJeux->text(), kept);
}

void TestGames::letterValueKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("one") << "1"
                         << "1";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("full stop") << "."
                               << ".";
    QTest::newRow("letter") << "a"
                            << "";
    QTest::newRow("minus") << "-"
                           << "";
    QTest::newRow("space") << " "
                           << "";
}

void TestGames::letterValueKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto w = window();
    controls::Edit *edit = w->letterEdit(u'k');
    edit->clear();
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
    QCOMPARE(edit->text(), kept);
}

void TestGames::keysThatTypeNothingPass()
{
    auto w = window();
    controls::Edit *edit = w->letterEdit(u'k');
    edit->setText(u"10"_qs);
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), u"1"_qs);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QString());
    // Pasted text does not go through the filter.
    edit->insert(u"x"_qs);
    QCOMPARE(edit->text(), u"x"_qs);
}

void TestGames::everyCharacterIsFiltered_data()
{
    // Text reaches an edit as key text of several characters, as a
    // character outside the basic plane (two UTF-16 units) or as an input
    // method's commit (dead keys, compose): each character is filtered.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("name: dead key commit") << "name"
                                           << "commit" << u"é"_qs << u"é"_qs;
    QTest::newRow("name: commit kept") << "name"
                                       << "commit"
                                       << "jeu-2"
                                       << "jeu-2";
    QTest::newRow("name: commit filtered") << "name"
                                           << "commit" << u"aÉb,ç"_qs << u"aÉbç"_qs;
    QTest::newRow("name: commit outside the basic plane") << "name"
                                                          << "commit" << u"x\U0001D11Ey"_qs << "xy";
    QTest::newRow("name: key outside the basic plane") << "name"
                                                       << "key" << u"\U0001F600"_qs << "";
    QTest::newRow("name: key of several characters") << "name"
                                                     << "key" << u"aBcà"_qs << u"aBcà"_qs;
    QTest::newRow("name: key with AltGr as Ctrl+Alt") << "name"
                                                      << "altgr" << u"€"_qs << "";
    QTest::newRow("value: commit") << "value"
                                   << "commit"
                                   << "1a2"
                                   << "12";
    QTest::newRow("value: commit refused") << "value"
                                           << "commit" << u"½"_qs << "";
    QTest::newRow("value: key of several characters") << "value"
                                                      << "key" << u"3é"_qs << "3";
    QTest::newRow("value: key outside the basic plane") << "value"
                                                        << "key" << u"\U0001D7D9"_qs << "";
}

void TestGames::everyCharacterIsFiltered()
{
    QFETCH(QString, edit);
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto w = window();
    QLineEdit *target = edit == u"name"_qs ? static_cast<QLineEdit *>(w->edNomJeux) : w->letterEdit(u'k');
    target->clear();
    if (how == u"commit"_qs) {
        QInputMethodEvent preedit(u"´"_qs, {});
        QApplication::sendEvent(target, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(target, &commit);
    } else {
        const Qt::KeyboardModifiers modifiers
            = how == u"altgr"_qs ? Qt::ControlModifier | Qt::AltModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, typed, modifiers);
    }
    QCOMPARE(target->text(), kept);
}

QTEST_MAIN(TestGames)
#include "tst_games.moc"
