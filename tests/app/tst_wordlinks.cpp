// Words lead to words: double clicks on the word page's lists, on the
// anagrams and on the grid open the word's dictionary page; Alt+Left and
// Alt+Right go back and forward; the last words searched come back in the
// word's drop-down, also in the next run. On the fixture dictionary.
#include "mainwindowfixture.h"
#include "profilefile.h"
#include "searchhistory.h"
#include "settingskeys.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

using MainWindowFixture::DrivenWindow;

class TestWordLinks : public QObject
{
    Q_OBJECT

    DrivenWindow m_window;
    TPendForm &form() { return m_window.form(); }

    // A press, a release, then the double click the system makes of a
    // second press, at a point of a widget.
    static void doubleClick(QWidget *widget, const QPoint &point)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, point);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
        QMouseEvent event(QEvent::MouseButtonDblClick, point, widget->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(widget, &event);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
    }
    void doubleClickItem(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        doubleClick(list->viewport(), list->visualItemRect(items.first()).center());
    }
    void altKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }
    // The page shown, the mode and the word of the search, the word page.
    void expectPage(const QString &word)
    {
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsDico);
        QCOMPARE(form().valRecherche->currentIndex(), int(search::Definition));
        QCOMPARE(form().MotToFind->text(), word);
        QCOMPARE(form().textMotSel->text(), word);
    }

private slots:
    void initTestCase() { QVERIFY(m_window.start()); }
    void cleanup() { QVERIFY2(m_window.errors.isEmpty(), qPrintable(m_window.errors.join('\n'))); }

    void doubleClicksOpenPages()
    {
        m_window.search(search::Definition, u"chat"_qs);
        expectPage(u"chat"_qs);

        // A near word, then a synonym's list of another word.
        form().pcDefinition->setCurrentWidget(form().tsDivers);
        QTest::qWait(20);
        doubleClickItem(form().lstApp, u"chut"_qs);
        expectPage(u"chut"_qs);

        // An anagram: the word under the pointer.
        m_window.search(search::Definition, u"chante"_qs);
        QCOMPARE(form().edAna->text(), u"chanté"_qs);
        doubleClick(form().edAna, QPoint(8, form().edAna->height() / 2));
        expectPage(u"chanté"_qs);

        // A word of the grid opens its page: the list, its mode and its
        // word stay, and the next "Chercher" searches them again.
        m_window.search(search::EndingWith, u"ette"_qs);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsListe);
        const QStringList list = m_window.gridWords();
        const QString third = m_window.word(2);
        doubleClick(form().grListeMot->viewport(), m_window.rowCentre(2));
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsDico);
        QCOMPARE(form().textMotSel->text(), third);
        QCOMPARE(form().valRecherche->currentIndex(), int(search::EndingWith));
        QCOMPARE(form().MotToFind->text(), u"ette"_qs);
        QCOMPARE(m_window.gridWords(), list);
        form().btChercher->click();
        QCOMPARE(m_window.gridWords(), list);
    }

    void altArrowsGoBackAndForward()
    {
        const QString last = form().MotToFind->text();
        form().MotToFind->setFocus();
        QVERIFY(form().btPrecedent->isEnabled());
        QVERIFY(!form().btSuivant->isEnabled());
        altKey(Qt::Key_Left);
        expectPage(u"chanté"_qs);
        QVERIFY(form().btSuivant->isEnabled());
        // The buttons do what the keys do.
        form().btSuivant->click();
        QCOMPARE(form().valRecherche->currentIndex(), int(search::EndingWith));
        QCOMPARE(form().MotToFind->text(), u"ette"_qs);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsListe);
        QVERIFY(!form().btSuivant->isEnabled());
        form().btPrecedent->click();
        expectPage(u"chanté"_qs);
        altKey(Qt::Key_Left);
        altKey(Qt::Key_Left);
        altKey(Qt::Key_Left);
        expectPage(u"chat"_qs); // the first: going further back stays
        QVERIFY(!form().btPrecedent->isEnabled());
        altKey(Qt::Key_Right);
        expectPage(u"chut"_qs);

        // A new search from there forgets the searches after it.
        m_window.search(search::Definition, u"rat"_qs);
        altKey(Qt::Key_Right);
        expectPage(u"rat"_qs);
        altKey(Qt::Key_Left);
        expectPage(u"chut"_qs);
        QVERIFY(!last.isEmpty());
    }

    void recentWordsDropDown()
    {
        const QStringList recent = form().recentWords();
        QCOMPARE(recent.first(), u"chut"_qs);
        for (const QString &word : {u"rat"_qs, u"ette"_qs, u"chanté"_qs, u"chante"_qs, u"chat"_qs})
            QVERIFY2(recent.contains(word), qPrintable(word));
        QCOMPARE(recent.count(u"chut"_qs), 1);

        form().MotToFind->setFocus();
        QTest::keyClick(form().MotToFind, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *popup = form().recentWordsList()->popup();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), recent.size());
        // Picking one puts it into the word.
        const QModelIndex ratRow = popup->model()->index(recent.indexOf(u"rat"_qs), 0);
        popup->setCurrentIndex(ratRow);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(form().MotToFind->text(), u"rat"_qs);
        QTRY_VERIFY(!popup->isVisible());
    }

    // "Sauver" keeps them; the next run offers them again.
    void recentWordsAreKept()
    {
        const QStringList recent = form().recentWords();
        form().btSaveClick(form().btSave);
        const QString file = form().settingsFilePath();
        const ProfileFile settings(file);
        QVERIFY(!settings.readString(SettingsKeys::placeSection(), u"Recherches"_qs, {}).isEmpty());
        QStringList errors;
        auto next = MainWindowFixture::makeWindow(file, &errors);
        QCOMPARE(next->recentWords(), recent);
    }

    // At most twenty words, the latest first; the visits keep their order.
    void historyEngine()
    {
        SearchHistory history;
        for (int i = 1; i <= 25; ++i)
            history.record({2, QString::number(i)});
        history.record({2, u"7"_qs});
        const QStringList recent = history.recentWords();
        QCOMPARE(recent.size(), 20);
        QCOMPARE(recent.first(), u"7"_qs);
        QCOMPARE(recent.last(), u"6"_qs);
        QCOMPARE(history.visitCount(), 26);
        history.record({2, u"7"_qs}); // the same again: no new visit
        QCOMPARE(history.visitCount(), 26);
        QCOMPARE(history.back().word, u"25"_qs);
        QCOMPARE(history.forward().word, u"7"_qs);
        QVERIFY(!history.canGoForward());
        history.setRecentWords({u"a"_qs, u""_qs, u"b"_qs, u"a"_qs});
        QCOMPARE(history.recentWords(), (QStringList{u"a"_qs, u"b"_qs}));
    }
};

QTEST_MAIN(TestWordLinks)
#include "tst_wordlinks.moc"
