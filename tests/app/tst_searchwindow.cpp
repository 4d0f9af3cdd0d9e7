// The search, the result grid, the word page and the export, driven through
// the main window on the fixture dictionary.
#include "mainwindowfixture.h"
#include "codepage.h"
#include "connection.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "query.h"
#include "statements.h"
#include "testdatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives one main window through its own handlers and reads the outcome back from its widgets, its
// queries and the clipboard. The window is started once and shared, so the mode, sort order,
// letter values and current page carry over from test to test; tests that change them for a
// special case put them back. A search goes through search(), which picks the mode, lets the
// window react, sets the word and runs the button's handler. Messages and errors collect in two
// lists that are emptied before each test.
class TestSearchWindow : public QObject
{
    Q_OBJECT

    MainWindowFixture::DrivenWindow m_window;
    // These are references into m_window, so they must be declared after it; clearing them clears
    // the fixture's own lists.
    QStringList &m_messages = m_window.messages;
    QStringList &m_errors = m_window.errors;

    TPendForm &form() { return m_window.form(); }

    // Runs a search as the button does, through the window's guard.
    void search(int mode, const QString &word)
    {
        // The mode's handler is called before the word is set, because changing the mode rebuilds
        // the input, such as the crossword cells.
        form().valRecherche->setCurrentIndex(mode);
        form().valRechercheChange(form().valRecherche);
        form().MotToFind->setText(word);
        form().guarded([&] { form().btChercherClick(form().btChercher); });
    }
    // Finds the first row whose column 0 is the word and returns the text of the given column. A
    // word not in the grid gives a marker instead of an empty text, so it cannot be mistaken for
    // an empty cell.
    QString cell(const QString &word, int column)
    {
        QAbstractItemModel *model = form().grListeMot->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->data(model->index(r, 0)).toString() == word)
                return model->data(model->index(r, column)).toString();
        }
        return QStringLiteral("<missing>");
    }
    QStringList items(QListWidget *list)
    {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the remaining tests, which could not run without the
        // window.
        QVERIFY(m_window.start(false));
        form().guarded([&] { form().FormActivate(); });
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QVERIFY(form().lbNbTrouver->text().startsWith(QStringLiteral("Il y a : ")));
    }
    // Qt Test calls this before each test function and each data row. It resets the two lists and
    // leaves the window as the last test left it.
    void init()
    {
        m_messages.clear();
        m_errors.clear();
    }

    void endingWithEtte()
    {
        search(2, "ette");
        QVERIFY(m_errors.isEmpty());
        const QStringList words = m_window.gridWords();
        QVERIFY(words.contains("chaussette"));
        // The label must give the number of rows in the grid, so it is compared with the grid and
        // not with a fixed count.
        QCOMPARE(form().lbNbTrouver->text(), QStringLiteral("Il y a : %1 possibilités.").arg(words.size()));
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsListe);
        QVERIFY(form().btDuplicate->isEnabled());
        // An ending search sets no length condition; the Scrabble test checks that one left by a
        // rack is removed again.
        QCOMPARE(form().searchTexts.sqlLongueur, QString());
    }

    void emptyWordMessage()
    {
        search(2, "ette");
        const QString label = form().lbNbTrouver->text();
        // Moves away from the list page first, so that finding it in front afterwards proves that
        // the refused search brought it back.
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        search(4, "");
        QCOMPARE(m_messages, QStringList{QStringLiteral("Il faudrait peut-être mettre un mot à chercher ;)")});
        // The refused search leaves the earlier result in place: its count still shows and the
        // export stays enabled.
        QCOMPARE(form().lbNbTrouver->text(), label);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsListe);
        QVERIFY(form().btDuplicate->isEnabled());
        m_messages.clear();
        // A rack without any text gets a message too, once and not twice.
        search(5, "");
        QCOMPARE(m_messages.size(), 1);
    }

    // A word the dictionary lacks rhymes by the synthesizer's reading, shown
    // as a guess in the pronunciation list.
    void unknownWordGetsAGuessedPronunciation()
    {
        search(0, "zzzz");
        QCOMPARE(m_messages, QStringList());
        QVERIFY(form().pronunciationGuessed());
        QCOMPARE(form().valPhonetique->count(), 1);
        QVERIFY(!form().valPhonetique->currentText().isEmpty());
        QVERIFY(form().ZQueryGrille->isOpen());
    }

    void pronunciationsAndRichness()
    {
        // Starts with a range and a value larger than the word allows, so that the search has to
        // lower both. For a reading of four signs such as kuv@, a richness of 5 could not be met.
        form().nbRichesse->setMaximum(10);
        form().nbRichesse->setValue(5);
        search(0, "couvent");
        QCOMPARE(form().valPhonetique->count(), 2);
        QCOMPARE(form().valPhonetique->currentIndex(), 0);
        QVERIFY(form().nbRichesse->maximum() <= 4);
        QVERIFY(form().nbRichesse->value() <= form().nbRichesse->maximum());
        // The pronunciations reach the statement as escaped literals (kuv@).
        const QString first = search::EscapeLiteral(form().valPhonetique->itemText(0));
        // Both literals are taken before the list is used again. They are escaped the same way as
        // in the statement, or the text comparison would miss a pronunciation holding an escaped
        // character.
        const QString second = search::EscapeLiteral(form().valPhonetique->itemText(1));
        QVERIFY(form().ZQueryGrille->sql().contains(QStringLiteral("RIGHT(\"%1\"").arg(first)));
        // Picking another pronunciation searches again with it at once.
        form().valPhonetique->setCurrentIndex(1);
        // The handler is called directly, and no button is pressed: the new SQL comes from the
        // change of pronunciation alone.
        form().guarded([&] { form().valPhonetiqueChange(form().valPhonetique); });
        QVERIFY(form().ZQueryGrille->sql().contains(QStringLiteral("RIGHT(\"%1\"").arg(second)));
        // The same word searched again keeps that pronunciation.
        search(0, "couvent");
        // Had the list been filled afresh for the same word, the first pronunciation would be
        // selected again and this would fail.
        QVERIFY(form().ZQueryGrille->sql().contains(QStringLiteral("RIGHT(\"%1\"").arg(second)));
        // A new word gets its own pronunciations.
        search(0, "chat");
        QCOMPARE(form().valPhonetique->count(), 1);
        QCOMPARE(form().valPhonetique->currentIndex(), 0);
    }

    void definitionPageRules_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("page");
        QTest::addRow("one row") << "canal"
                                 << "tsDico";
        // With more than one row the user has to choose, so the list is shown instead of the word
        // page.
        QTest::addRow("two rows") << QString::fromUtf8("été") << "tsListe";
        // Without rows the page does not change, so the one set before the search is expected.
        QTest::addRow("no row") << "zzzz"
                                << "tsCfg";
    }
    void definitionPageRules()
    {
        QFETCH(QString, word);
        QFETCH(QString, page);
        // Starts from a page that a successful search does not open, so each expected page is the
        // doing of this search.
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        search(7, word);
        QCOMPARE(form().pcGenerale->currentWidget()->objectName(), page);
    }

    void scrabbleShowsSortedLettersAndLeavesNoLengthCondition()
    {
        // The rack is stripped of accents, put in lower case and sorted: É, t, é become e, t, e
        // and then "eet". The accented word must still be found from these plain letters.
        search(5, QString::fromUtf8("Été"));
        QCOMPARE(m_messages, QStringList{"eet"});
        QVERIFY(m_window.gridWords().contains(QString::fromUtf8("été")));
        QVERIFY(!form().searchTexts.sqlLongueur.isEmpty());
        // The length condition is kept in the window between searches. If the next search did not
        // clear it, long words ending in "ette" would be cut from the result.
        search(2, "ette");
        QCOMPARE(form().searchTexts.sqlLongueur, QString());
        QVERIFY(!form().ZQueryGrille->sql().contains(QStringLiteral("nblettre <=")));
    }

    void scrabbleWithoutLettersIsToldInFrench()
    {
        m_messages.clear();
        // Digits are neither letters nor blanks, so nothing is left of this rack. The user gets a
        // message, and the error list stays empty.
        search(5, "123");
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(m_messages,
                 QStringList{
                     QStringLiteral("Le tirage ne contient aucune lettre (de a à z, ou « ? » pour un joker).")});
        // A refused rack must not disturb the search that follows it.
        search(2, "ette");
        QVERIFY(m_errors.isEmpty() && !m_window.gridWords().isEmpty());
    }

    void crosswordCells()
    {
        // The number of letters is chosen before the mode, since entering the mode creates that
        // many cells.
        form().edNbLettre->setCurrentText("5");
        search(6, QString());
        // isHidden() tells whether the field itself was hidden; isVisible() would also be false
        // just because the window is not on screen.
        QVERIFY(form().MotToFind->isHidden());
        QVERIFY(m_messages.isEmpty());
        for (int i = 0; i < 5; ++i)
            QVERIFY(form().findChild<QLineEdit *>(QStringLiteral("Lettre%1").arg(i)));
        QVERIFY(!form().findChild<QLineEdit *>("Lettre5"));
        auto setCell = [&](int i, const QString &t) {
            form().findChild<QLineEdit *>(QStringLiteral("Lettre%1").arg(i))->setText(t);
        };
        setCell(0, "C");
        // A space and an underscore both stand for an unknown letter. The pattern is C, any, any,
        // A, any, which "canal" fits.
        setCell(1, " ");
        setCell(2, "_");
        setCell(3, "A");
        setCell(4, "_");
        // The button's handler is called directly here; going through search() would run the
        // mode's handler again and could replace the filled cells.
        form().guarded([&] { form().btChercherClick(form().btChercher); });
        QCOMPARE(m_window.gridWords().size(), 2);
        QVERIFY(m_window.gridWords().contains("canal"));
        // Another number of letters: fresh cells.
        form().edNbLettre->setCurrentText("7");
        // The same handler serves the mode and the number of letters.
        form().valRechercheChange(form().edNbLettre);
        QVERIFY(form().findChild<QLineEdit *>("Lettre6"));
        // The first cell held C before; the underscore shows that its content was not carried
        // over.
        QCOMPARE(form().findChild<QLineEdit *>("Lettre0")->text(), QStringLiteral("_"));
        // Leaving the mode removes them.
        form().valRecherche->setCurrentIndex(2);
        form().valRechercheChange(form().valRecherche);
        // No event loop runs between the handler and this check, so the cells must be out of the
        // window by the time the handler returns.
        QVERIFY(!form().findChild<QLineEdit *>("Lettre0"));
    }

    void crosswordKeys()
    {
        form().show();
        // Keyboard focus needs a window on screen, and it arrives through events; hence the
        // waiting comparisons of the focused widget below.
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        form().edNbLettre->setCurrentText("5");
        form().valRecherche->setCurrentIndex(6);
        form().valRechercheChange(form().valRecherche);
        auto *first = form().findChild<QLineEdit *>("Lettre0");
        auto *second = form().findChild<QLineEdit *>("Lettre1");
        QTRY_COMPARE(QApplication::focusWidget(), first);
        // With the underscore selected, a typed character would replace it; the check then shows
        // that the digit did not.
        first->selectAll();
        QTest::keyClick(first, Qt::Key_7, Qt::NoModifier);
        QCOMPARE(first->text(), QStringLiteral("_")); // a digit is refused
        // The focus moves on even though the digit was refused.
        QTRY_COMPARE(QApplication::focusWidget(), second);
        second->selectAll();
        QTest::keyClick(second, Qt::Key_B, Qt::NoModifier);
        // The key is pressed without Shift, yet the cell shows a capital.
        QCOMPARE(second->text(), QStringLiteral("B"));
        form().hide();
        // The window is shared, so it is hidden again and taken out of crossword mode for the
        // tests that follow.
        form().valRecherche->setCurrentIndex(2);
        form().valRechercheChange(form().valRecherche);
    }

    void computedColumnsAndSort()
    {
        search(3, "arc");
        // The size counts the hyphens: 3 + 1 + 2 + 1 + 4 = 11.
        QCOMPARE(cell("arc-en-ciel", 6), QStringLiteral("11"));
        // With the French Scrabble values the two c give 3 each and the seven other letters 1
        // each, so 13; the hyphens add nothing.
        QCOMPARE(cell("arc-en-ciel", 7), QStringLiteral("13"));
        search(4, QString::fromUtf8("œ"));
        // c, u and r give 3 + 1 + 1 = 5, so "œ" adds nothing. The score is padded to two digits
        // because it is sorted as text, where "5" would come after "13".
        QCOMPARE(cell(QString::fromUtf8("cœur"), 7), QStringLiteral("05"));

        // Three clicks on "Mot": ascending, descending, server order.
        search(2, "ette");
        const QStringList serverOrder = m_window.gridWords();
        form().guarded([&] { form().grListeMotTitleBtnClick(nullptr, 0); });
        QCOMPARE(form().ZQueryGrille->sortOrder(), QStringLiteral("ortho asc"));
        // State 2 stands for an ascending column.
        QCOMPARE(form().SortStateOf(form().ZQueryGrille->sortOrder(), "ortho"), 2);
        QStringList sorted = serverOrder;
        sorted.sort();
        QCOMPARE(m_window.gridWords(), sorted);
        // A click on a second title adds a further key behind the first instead of replacing it.
        form().guarded([&] { form().grListeMotTitleBtnClick(nullptr, 1); });
        QCOMPARE(form().ZQueryGrille->sortOrder(), QStringLiteral("ortho asc,lemme asc"));
        // The column changes direction in its place and stays the main key.
        form().guarded([&] { form().grListeMotTitleBtnClick(nullptr, 0); });
        QCOMPARE(form().ZQueryGrille->sortOrder(), QStringLiteral("ortho desc,lemme asc"));
        // A new search keeps the sort.
        search(2, "eau");
        QStringList descending = m_window.gridWords();
        QStringList expected = descending;
        std::sort(expected.begin(), expected.end(), std::greater<>());
        QCOMPARE(descending, expected);
        // Three clicks undo both keys: the first removes "ortho", already descending, and the next
        // two take "lemme" from ascending to descending to none.
        form().guarded([&] { form().grListeMotTitleBtnClick(nullptr, 0); });
        form().guarded([&] { form().grListeMotTitleBtnClick(nullptr, 1); });
        form().guarded([&] { form().grListeMotTitleBtnClick(nullptr, 1); });
        QCOMPARE(form().ZQueryGrille->sortOrder(), QString());
    }

    void hiddenSortedColumnStillSorts()
    {
        // The box is unticked before the search, and the column is found hidden once the search
        // has run.
        form().cbPoint->setChecked(false);
        search(2, "ette");
        QVERIFY(form().grListeMot->isColumnHidden(7));
        form().guarded([&] { form().ToggleColumnSort(form().ZQueryGrille, "POINT"); });
        QAbstractItemModel *model = form().grListeMot->model();
        QString previous;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString score = model->data(model->index(r, 7)).toString();
            // The comparison is between texts, which gives the order of the numbers thanks to the
            // two-digit padding.
            QVERIFY(score >= previous);
            previous = score;
        }
        // The sort outlives a search, so it is removed by hand before the column is shown again.
        form().ZQueryGrille->setSortOrder(QString());
        form().cbPoint->setChecked(true);
        search(2, "ette");
        QVERIFY(!form().grListeMot->isColumnHidden(7));
    }

    // The scores follow the letter values as they are when the rows are
    // scored again, here by a sort.
    void scoresFollowChangedLetterValues()
    {
        search(2, "ette");
        form().guarded([&] { form().ToggleColumnSort(form().ZQueryGrille, "POINT"); });
        QStringList saved;
        for (controls::Edit *edit : form().letterEdits) {
            saved << edit->text();
            // The edits follow the alphabet from index 0 for a, so t is at 19. With t worth 1 and
            // every other letter 0, a score is simply the number of t in the word.
            edit->setText(edit == form().letterEdits[size_t('t' - 'a')] ? "1" : "0");
        }
        // The column is already sorted ascending, so this second toggle turns it round and has the
        // rows scored with the new values.
        form().guarded([&] { form().ToggleColumnSort(form().ZQueryGrille, "POINT"); });
        db::Query *q = form().ZQueryGrille;
        // Makes sure that the loop below has rows to check.
        QVERIFY(q->recordCount() > 3);
        for (int r = 0; r < q->recordCount(); ++r) {
            const QString word = q->text(r, q->fieldIndex("ortho"));
            // "chaussette" has two t, so "02" is expected.
            const QString expected = QString::number(word.count(u't') + word.count(u'T')).rightJustified(2, u'0');
            QCOMPARE(q->text(r, q->fieldIndex("POINT")), expected);
        }
        // The later tests share these letter values, so the saved texts go back in the same order.
        for (size_t i = 0; i < form().letterEdits.size(); ++i)
            form().letterEdits[i]->setText(saved[qsizetype(i)]);
        form().ZQueryGrille->setSortOrder(QString());
    }

    void wordPageFollowsTheCursor()
    {
        search(7, "chat");
        // A definition search with one row selects that row, and the selected word goes to the
        // clipboard without an export.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("chat"));
        QCOMPARE(form().textMotSel->text(), QStringLiteral("chat"));
        QCOMPARE(items(form().lstSyn), (QStringList{"matou", "minet"}));
        QVERIFY(form().memoDef->toPlainText().contains(QStringLiteral("mammifère")));
        QVERIFY(form().ZQueryCitation->recordCount() >= 1);
        QVERIFY(form().memoCitation->toPlainText().contains(QStringLiteral("chat")));

        search(7, QString::fromUtf8("cœur"));
        QCOMPARE(items(form().lstSyn),
                 (QStringList{QString::fromUtf8("âme"), "courage", QString::fromUtf8("cœur de \"lion\"")}));
        search(7, "baba");
        QCOMPARE(form().edAna->text(), QStringLiteral("abba"));
        search(7, "canal");
        // A word without anagrams empties the field, which still held "abba" from the word before.
        QCOMPARE(form().edAna->text(), QString());

        // Moving the cursor replaces the clipboard.
        search(2, "ette");
        form().grListeMot->selectRow(2);
        QCOMPARE(QApplication::clipboard()->text(), m_window.gridWords().at(2));

        // A search without rows keeps the lists, anagrams and clipboard.
        search(7, "baba");
        const QStringList synonyms = items(form().lstSyn);
        // With no row there is no new word to load, so what belongs to "baba" stays; the label of
        // the selected word is emptied all the same.
        search(4, "zzzz");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("baba"));
        QCOMPARE(form().edAna->text(), QStringLiteral("abba"));
        QCOMPARE(items(form().lstSyn), synonyms);
        QCOMPARE(form().textMotSel->text(), QString());
    }

    void exportWordList_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        // The separator gets a space on both sides, so an empty one leaves two spaces between the
        // words.
        QTest::addRow("semicolon") << ";"
                                   << "abba ; baba";
        QTest::addRow("empty separator") << ""
                                         << "abba  baba";
    }
    void exportWordList()
    {
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        // The percent sign works as a wildcard in a definition search: "%bba" matches "abba" but
        // not "baba", and "%ba" matches both.
        search(7, "%bba"); // one row
        form().edSeparateur->setText(separator);
        form().guarded([&] { form().btDuplicateClick(form().btDuplicate); });
        // A single word is exported without a separator.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abba"));
        search(7, "%ba"); // abba and baba, in the server's order
        form().guarded([&] { form().btDuplicateClick(form().btDuplicate); });
        const QString text = QApplication::clipboard()->text();
        // The statement's order for these two words is not taken for granted, so either order
        // passes, and the text found is printed on failure.
        QVERIFY2(text == expected || text == "baba " + separator + " abba", qPrintable(text));
    }

    void exportKeepsServerOrderAndEmptyResults()
    {
        form().edSeparateur->setText(",");
        search(2, "ette");
        form().guarded([&] { form().btDuplicateClick(nullptr); });
        const QString serverOrder = QApplication::clipboard()->text();
        // Toggled twice, the grid is sorted descending. The export must still give the order of
        // the statement and not that of the grid.
        form().guarded([&] { form().ToggleColumnSort(form().ZQueryGrille, "ortho"); });
        form().guarded([&] { form().ToggleColumnSort(form().ZQueryGrille, "ortho"); });
        form().guarded([&] { form().btDuplicateClick(nullptr); });
        QCOMPARE(QApplication::clipboard()->text(), serverOrder);
        form().ZQueryGrille->setSortOrder(QString());
        search(4, "zzzz");
        form().guarded([&] { form().btDuplicateClick(nullptr); });
        // An empty result replaces the clipboard with an empty text instead of leaving the earlier
        // export there.
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    // The export reads the words alone: the server is not sent the long
    // texts of every row, and the words are those of the statement as
    // written, in its order.
    void exportReadsTheWordsOfTheStatement()
    {
        form().edSeparateur->setText(QStringLiteral(";"));
        search(4, "e");
        const QString sql = form().ZQueryGrille->sql();
        // Runs the grid's own statement directly on the connection, which gives the expected words
        // without going through the export.
        std::unique_ptr<db::ResultSet> rs = form().ZConnectionMySQL->select(sql);
        int mot = 0;
        while (rs->column(mot).name != QLatin1String("mot"))
            ++mot;
        QStringList words;
        // The cells hold raw Windows-1252 bytes; they must be decoded before they can be compared
        // with the clipboard's text.
        for (int r = 0; r < rs->rowCount(); ++r)
            words << db::codepage::fromWindows1252(QByteArray(rs->cell(r, mot)));
        QVERIFY(words.size() > 20);
        form().guarded([&] { form().btDuplicateClick(nullptr); });
        QCOMPARE(QApplication::clipboard()->text(), words.join(QLatin1String(" ; ")));
        // Keeps what stands before the first FROM, the list of columns asked of the server.
        const QString sent = form().ZQueryMySQL->sentSql().section(QLatin1String(" FROM "), 0, 0);
        QVERIFY2(!sent.contains(QLatin1String("definition")) && !sent.contains(QLatin1String("*")), qPrintable(sent));
        // The query's SQL property still holds the grid's statement, although the text sent to the
        // server asks for fewer columns.
        QCOMPARE(form().ZQueryMySQL->property("SQL").toString(), sql);
        QVERIFY(m_errors.isEmpty());

        // A statement whose result has no words: an error at its first row,
        // the clipboard unchanged; without rows, an empty clipboard.
        QApplication::clipboard()->setText(QStringLiteral("avant"));
        form().ZQueryGrille->setSql(QStringLiteral("SELECT ortho FROM dico LIMIT 2;"));
        form().guarded([&] { form().btDuplicateClick(nullptr); });
        QCOMPARE(m_errors, QStringList{QString::fromUtf8("Le champ « mot » est introuvable.")});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("avant"));
        m_errors.clear();
        // With no row to read, the absent field is never asked for, so no error is reported.
        form().ZQueryGrille->setSql(QStringLiteral("SELECT ortho FROM dico LIMIT 0;"));
        form().guarded([&] { form().btDuplicateClick(nullptr); });
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }
};

// These tests use widgets and the clipboard, so they need a full QApplication, unlike the tests of
// the search steps alone.
QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
