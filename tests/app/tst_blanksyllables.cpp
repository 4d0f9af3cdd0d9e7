// The Scrabble mode's blanks and the syllable bounds of the configuration
// page, used through the window on the fixture dictionary.
#include "mainwindowfixture.h"
#include "profilefile.h"

#include <QTest>

using MainWindowFixture::DrivenWindow;

class TestBlanksSyllables : public QObject
{
    Q_OBJECT

    DrivenWindow m_window;
    TPendForm &form() { return m_window.form(); }

    // The text of a column of the grid's row that shows the word.
    QString cell(const QString &word, int column)
    {
        QAbstractItemModel *model = form().grListeMot->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->data(model->index(r, 0)).toString() == word)
                return model->data(model->index(r, column)).toString();
        }
        return u"absent"_qs;
    }

private slots:
    void initTestCase() { QVERIFY(m_window.start()); }
    void init()
    {
        m_window.messages.clear();
        form().NbSyllMin->setValue(0);
        form().NbSyllMax->setValue(0);
    }
    void cleanup() { QVERIFY2(m_window.errors.isEmpty(), qPrintable(m_window.errors.join('\n'))); }

    void blanks()
    {
        constexpr int points = 7;
        m_window.search(search::Scrabble, u"chateau?"_qs);
        // The rack's letters, then its blank.
        QCOMPARE(m_window.messages, QStringList{u"aacehtu?"_qs});
        QCOMPARE(cell(u"château"_qs, points), u"12"_qs);
        QCOMPARE(cell(u"chats"_qs, points), u"09"_qs); // s is the blank
        QCOMPARE(cell(u"gâteau"_qs, points), u"05"_qs);
        QCOMPARE(cell(u"chanter"_qs, points), u"absent"_qs);

        // Without a blank, the rack as before: chats is not found, and
        // scores are whole.
        m_window.search(search::Scrabble, u"chateaus"_qs);
        QCOMPARE(cell(u"chats"_qs, points), u"10"_qs);
        m_window.search(search::Scrabble, u"chateau"_qs);
        QCOMPARE(cell(u"chats"_qs, points), u"absent"_qs);
        QCOMPARE(cell(u"château"_qs, points), u"12"_qs);

        // Two blanks find what one letter more finds; a third is refused
        // and the grid keeps its rows.
        m_window.search(search::Scrabble, u"chateau??"_qs);
        QCOMPARE(cell(u"chanter"_qs, points), u"10"_qs); // c h a t e + n r blanks
        const int rows = form().grListeMot->model()->rowCount();
        m_window.messages.clear();
        m_window.search(search::Scrabble, u"ab???"_qs);
        QCOMPARE(m_window.messages, QStringList{u"Deux jokers « ? » au plus ;)"_qs});
        QCOMPARE(form().grListeMot->model()->rowCount(), rows);
    }

    // A poet asks for the three-syllable rhymes of "chanson".
    void syllableBounds_data()
    {
        QTest::addColumn<int>("fewest");
        QTest::addColumn<int>("most");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("exactly three") << 3 << 3 << QStringList{u"horizon"_qs, u"émotion"_qs};
        QTest::newRow("at most one") << 0 << 1 << QStringList{u"lion"_qs};
        QTest::newRow("none bound") << 0 << 0 << QStringList{u"action"_qs,  u"avion"_qs,  u"chanson"_qs, u"chansons"_qs,
                                                             u"crayon"_qs,  u"façon"_qs,  u"garçon"_qs,  u"glaçon"_qs,
                                                             u"horizon"_qs, u"leçon"_qs,  u"lion"_qs,    u"maison"_qs,
                                                             u"maçon"_qs,   u"nation"_qs, u"poison"_qs,  u"potion"_qs,
                                                             u"prison"_qs,  u"raison"_qs, u"rayon"_qs,   u"saison"_qs,
                                                             u"émotion"_qs};
    }
    void syllableBounds()
    {
        QFETCH(int, fewest);
        QFETCH(int, most);
        QFETCH(QStringList, words);
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        form().NbSyllMin->setValue(fewest);
        form().NbSyllMax->setValue(most);
        form().nbRichesse->setValue(1);
        m_window.search(search::PhoneticRhyme, u"chanson"_qs);
        QStringList found = m_window.gridWords();
        found.sort();
        words.sort();
        QCOMPARE(found, words);
    }

    // Every mode with filters takes them; the definition keeps none.
    void everyModeWithFilters()
    {
        form().NbSyllMin->setValue(3);
        m_window.search(search::EndingWith, u"ette"_qs);
        QCOMPARE(m_window.gridWords(), QStringList{u"bicyclette"_qs});
        m_window.search(search::Scrabble, u"chateau?"_qs);
        QCOMPARE(m_window.gridWords(), QStringList{});
        form().NbSyllMin->setValue(0);
        form().NbSyllMax->setValue(1);
        m_window.search(search::Definition, u"chanson"_qs);
        QCOMPARE(m_window.gridWords(), QStringList{u"chanson"_qs});
    }

    // The bounds are kept under their own keys; a file without them bounds
    // nothing.
    void boundsAreKept()
    {
        form().NbSyllMin->setValue(2);
        form().NbSyllMax->setValue(4);
        form().btSaveClick(form().btSave);
        const ProfileFile file(form().settingsFilePath());
        QCOMPARE(file.readString(u"Config"_qs, u"NbSyllMin"_qs, {}), u"2"_qs);
        QCOMPARE(file.readString(u"Config"_qs, u"NbSyllMax"_qs, {}), u"4"_qs);
        QStringList errors;
        auto next = MainWindowFixture::makeWindow(form().settingsFilePath(), &errors);
        QCOMPARE(next->NbSyllMin->value(), 2);
        QCOMPARE(next->NbSyllMax->value(), 4);

        const QString empty = m_window.folder() + u"/empty.ini"_qs;
        auto fresh = MainWindowFixture::makeWindow(empty, &errors);
        QCOMPARE(fresh->NbSyllMin->value(), 0);
        QCOMPARE(fresh->NbSyllMax->value(), 0);
        QCOMPARE(fresh->NbSyllMin->text(), u"–"_qs);
    }
};

QTEST_MAIN(TestBlanksSyllables)
#include "tst_blanksyllables.moc"
