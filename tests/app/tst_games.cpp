#include "mainwindowfixture.h"

#include "lettervalues.h"
#include "profilefile.h"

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
    void sameNameTwiceSharesOneSection();
    void designTimeNameCanBeAdded();
    void reservedNameIsRefused_data();
    void reservedNameIsRefused();
    void gameNameKeys_data();
    void gameNameKeys();
    void letterValueKeys_data();
    void letterValueKeys();
    void keysThatTypeNothingPass();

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
};

void TestGames::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ini = m_dir->filePath(QStringLiteral("Lexiscan.ini"));
    m_errors.clear();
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
        QCOMPARE(w->cbJeux->currentIndex(), 0); // not selected by adding
        pick(w.get(), 1);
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
    QCOMPARE(w->cbJeux->count(), 1);
    QCOMPARE(w->cbJeux->currentIndex(), -1);
    QCOMPARE(w->letterEdit(u'b')->text(), u"3"_qs); // the edits keep their values
    const ProfileFile file(m_ini);
    QVERIFY(!file.sectionExists(u"autre"_qs));
    QVERIFY(file.sectionExists(u"Config"_qs));
    // The stored list waits for the next save.
    QCOMPARE(file.readString(u"Config"_qs, u"cbJeux"_qs, {}), u"Scrabble,autre"_qs);
    w->btSave->click();
    QCOMPARE(ProfileFile(m_ini).readString(u"Config"_qs, u"cbJeux"_qs, {}), u"Scrabble"_qs);
}

void TestGames::sameNameTwiceSharesOneSection()
{
    auto w = window();
    addGame(w.get(), u"mots"_qs);
    addGame(w.get(), u"mots"_qs);
    QCOMPARE(w->cbJeux->count(), 3);
    pick(w.get(), 1);
    setValues(w.get(), u"4"_qs);
    w->btSave->click();
    pick(w.get(), 2);
    QCOMPARE(w->letterEdit(u'a')->text(), u"4"_qs);
    QCOMPARE(ProfileFile(m_ini).sections().count(u"mots"_qs), 1);
}

void TestGames::designTimeNameCanBeAdded()
{
    auto w = window();
    w->btAddJeux->click();
    QCOMPARE(w->cbJeux->count(), 2);
    QCOMPARE(w->cbJeux->itemText(1), u"Scrabble"_qs);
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
    QVERIFY(m_errors.isEmpty());
}

void TestGames::gameNameKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("small letter") << "x" << "x";
    QTest::newRow("digit") << "7" << "7";
    QTest::newRow("hyphen") << "-" << "-";
    QTest::newRow("underscore") << "_" << "_";
    QTest::newRow("space") << " " << " ";
    QTest::newRow("full stop") << "." << ".";
    QTest::newRow("capital letter") << "A" << "";
    QTest::newRow("accented letter") << u"é"_qs << "";
    QTest::newRow("comma") << "," << "";
    QTest::newRow("double quote") << "\"" << "";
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

    QTest::newRow("one") << "1" << "1";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("full stop") << "." << ".";
    QTest::newRow("letter") << "a" << "";
    QTest::newRow("minus") << "-" << "";
    QTest::newRow("space") << " " << "";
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

QTEST_MAIN(TestGames)
#include "tst_games.moc"
