// The main window used as a poet, a Scrabble player and a crossword solver
// use it: words typed, Enter pressed, cells clicked, pronunciations picked,
// the window left and activated again. Runs on the fixture dictionary.
#include "connection.h"
#include "mainwindowfixture.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "query.h"
#include "testdatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestWindowUse : public QObject
{
    Q_OBJECT

    MainWindowFixture::DrivenWindow m_window;
    QStringList &m_messages = m_window.messages;
    QStringList &m_errors = m_window.errors;

    TPendForm &form() { return m_window.form(); }

    QLineEdit *cell(int i) { return form().findChild<QLineEdit *>(QStringLiteral("Lettre%1").arg(i)); }
    QString countOf(int rows)
    {
        return rows > 1 ? QStringLiteral("Il y a : %1 possibilités.").arg(rows)
                        : QStringLiteral("Il y a : %1 possibilité.").arg(rows);
    }
    // Another window takes the focus, then the main window is activated
    // again, as after switching to another program and back.
    bool leaveAndComeBack()
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other))
            return false;
        other.close();
        form().activateWindow();
        return QTest::qWaitForWindowActive(&form());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_window.start());
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    }
    void init()
    {
        m_messages.clear();
        m_errors.clear();
        if (!form().isActiveWindow()) {
            form().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form()));
        }
    }
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n'))); }

    // Words of one and two letters are listed with the settings of a first
    // start.
    void shortWordsAreFound_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addRow("beginning with et") << 3 << "et"
                                           << "et";
        QTest::addRow("beginning with a") << 3 << "a"
                                          << "a";
        QTest::addRow("ending with le") << 2 << "le"
                                        << "le";
        QTest::addRow("Scrabble rack te") << 5 << "te"
                                          << "et";
        QTest::addRow("Scrabble rack lae") << 5 << "lae"
                                           << "la";
    }
    void shortWordsAreFound()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(form().NbMotMin->value(), 1);
        m_window.pickMode(mode);
        m_window.typeAndEnter(typed);
        QVERIFY2(m_window.gridWords().contains(expected), qPrintable(m_window.gridWords().join(' ')));
    }

    void crosswordOfTwoCells()
    {
        m_window.pickMode(6);
        form().edNbLettre->setCurrentText("2");
        emit form().edNbLettre->activated(0);
        QTRY_COMPARE(QApplication::focusWidget(), cell(0));
        QTest::keyClick(cell(0), Qt::Key_E);
        QTRY_COMPARE(QApplication::focusWidget(), cell(1));
        QTest::keyClick(cell(1), Qt::Key_T);
        QCOMPARE(cell(0)->text() + cell(1)->text(), QStringLiteral("ET"));
        // The focus stays on the last cell, where Enter searches.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), cell(1));
        QTest::keyClick(cell(1), Qt::Key_Return);
        QCOMPARE(m_window.gridWords(), QStringList{"et"});
        QCOMPARE(form().lbNbTrouver->text(), countOf(1));
    }

    // A click into a cell selects its letter: the typed letter replaces it.
    void clickedCellTakesTheTypedLetter()
    {
        form().edNbLettre->setCurrentText("5");
        m_window.pickMode(6);
        QLineEdit *third = cell(2);
        QVERIFY(third);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() - 3, third->height() / 2));
        QCOMPARE(QApplication::focusWidget(), third);
        QCOMPARE(third->selectedText(), QStringLiteral("_"));
        QTest::keyClick(third, Qt::Key_N);
        QCOMPARE(third->text(), QStringLiteral("N"));
        // The focus still moves on, to a cell whose letter is selected.
        QTRY_COMPARE(QApplication::focusWidget(), cell(3));
        QCOMPARE(cell(3)->selectedText(), QStringLiteral("_"));
        QTest::keyClick(cell(3), Qt::Key_A);
        QTest::mouseClick(cell(0), Qt::LeftButton);
        QTest::keyClick(cell(0), Qt::Key_C);
        QTest::keyClick(cell(4), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_window.gridWords(), QStringList{"canal"});
    }

    void enterInTheWordSearches()
    {
        m_window.pickMode(2);
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        m_window.typeAndEnter("ette");
        QVERIFY(m_window.gridWords().contains("chaussette"));
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsListe);
        QCOMPARE(QApplication::focusWidget(), form().MotToFind);
        // Elsewhere Enter still moves on like Tab.
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        form().pcConfig->setCurrentWidget(form().pgMots);
        form().edSeparateur->setFocus();
        QTest::keyClick(form().edSeparateur, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != form().edSeparateur);
    }

    // After picking another pronunciation, a new word gets its own list.
    void pronunciationListFollowsTheWord()
    {
        m_window.pickMode(0);
        m_window.typeAndEnter("est");
        QCOMPARE(form().valPhonetique->count(), 2);
        const QString second = form().valPhonetique->itemText(1);
        form().valPhonetique->setCurrentIndex(1);
        emit form().valPhonetique->activated(1);
        QVERIFY(form().ZQueryGrille->sql().contains(QStringLiteral("RIGHT(\"%1\"").arg(second)));
        // "Chercher" again on the same word keeps the picked pronunciation.
        QTest::mouseClick(form().btChercher, Qt::LeftButton);
        QCOMPARE(form().valPhonetique->currentIndex(), 1);
        QVERIFY(form().ZQueryGrille->sql().contains(QStringLiteral("RIGHT(\"%1\"").arg(second)));

        m_window.typeAndEnter("chanson");
        QCOMPARE(form().valPhonetique->count(), 1);
        QCOMPARE(form().valPhonetique->currentText(), QString::fromUtf8("S@s§"));
        QVERIFY2(form().ZQueryGrille->sql().contains(QString::fromUtf8("RIGHT(\"S\\@s§\"")),
                 qPrintable(form().ZQueryGrille->sql()));
        QVERIFY(m_window.gridWords().contains("chanson"));
    }

    // "oe" and "ae" typed for the joined letters of the dictionary.
    void joinedLetters_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const char *word : {"coeur", "soeur", "oeil", "oeuvre", "boeuf", "voeu", "noeud"}) {
            const QString typed = QString::fromLatin1(word);
            QString shown = typed;
            shown.replace(QStringLiteral("oe"), QString::fromUtf8("œ"));
            QTest::addRow("definition of %s", word) << 7 << typed << shown;
        }
        QTest::addRow("rhymes of coeur") << 0 << "coeur" << QString::fromUtf8("cœur");
        QTest::addRow("rhymes of Oeil") << 0 << "Oeil" << QString::fromUtf8("œil");
    }
    void joinedLetters()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        m_window.pickMode(mode);
        m_window.typeAndEnter(typed);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(form().MotToFind->text(), shown);
        if (mode == 7) {
            QCOMPARE(form().pcGenerale->currentWidget(), form().tsDico);
            QCOMPARE(form().textMotSel->text(), shown.toLower());
        } else {
            QVERIFY(m_window.gridWords().contains(shown.toLower()));
        }
    }
    // No "zœ" either: the word as typed, with a guessed pronunciation.
    void wordWithoutJoinedSpellingStaysAsTyped()
    {
        m_window.pickMode(0);
        m_window.typeAndEnter("zoe");
        QCOMPARE(m_messages, QStringList());
        QVERIFY(form().pronunciationGuessed());
        QCOMPARE(form().MotToFind->text(), QStringLiteral("zoe"));
    }

    // At the window's first size every value shows whole in its column.
    void noValueIsCut()
    {
        m_window.pickMode(4);
        m_window.typeAndEnter("e");
        QAbstractItemModel *model = form().grListeMot->model();
        QVERIFY(model->rowCount() > 100);
        QStyleOptionViewItem option;
        option.initFrom(form().grListeMot);
        option.font = form().grListeMot->font();
        for (int column = 1; column <= 8; ++column) {
            QVERIFY(!form().grListeMot->isColumnHidden(column));
            const int width = form().grListeMot->columnWidth(column);
            QAbstractItemDelegate *delegate = form().grListeMot->itemDelegateForIndex(model->index(0, column));
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, column);
                QVERIFY2(delegate->sizeHint(option, index).width() <= width,
                         qPrintable(QStringLiteral("%1 in column %2").arg(model->data(index).toString()).arg(column)));
            }
        }
        // The frequency of the most frequent words too ("38 929").
        QVERIFY(form().grListeMot->fontMetrics().horizontalAdvance(QString::fromUtf8("38\u202f929")) + 6
                <= form().grListeMot->columnWidth(4));
    }

    // The count label describes the grid; activations do not recount.
    void countLabelFollowsTheGrid()
    {
        m_window.pickMode(2);
        m_window.typeAndEnter("ette");
        const int rows = m_window.gridWords().size();
        QVERIFY(rows > 0);
        QCOMPARE(form().lbNbTrouver->text(), countOf(rows));
        QVERIFY(leaveAndComeBack());
        QCOMPARE(form().lbNbTrouver->text(), countOf(rows));

        // A Scrabble search shows its letters in a box, then its count.
        m_window.pickMode(5);
        m_window.typeAndEnter("tae");
        QCOMPARE(m_messages, QStringList{"aet"});
        const int found = m_window.gridWords().size();
        QVERIFY(leaveAndComeBack());
        QCOMPARE(form().lbNbTrouver->text(), countOf(found));

        // A word the dictionary lacks rhymes by its guessed pronunciation:
        // the label counts those rhymes.
        form().ZQueryMySQL->setSql(QStringLiteral("SELECT COUNT(*) AS n FROM dico;"));
        form().ZQueryMySQL->open();
        const QString dictionary = countOf(form().ZQueryMySQL->integer(QStringLiteral("n")));
        form().ZQueryMySQL->close();
        m_window.pickMode(0);
        m_window.typeAndEnter("zzzz");
        QVERIFY(form().pronunciationGuessed());
        QCOMPARE(form().lbNbTrouver->text(), countOf(m_window.gridWords().size()));

        // A connection that was lost is opened again at the next
        // activation, which counts the dictionary again.
        m_window.pickMode(2);
        m_window.typeAndEnter("ette");
        form().ZConnectionMySQL->close();
        QVERIFY(leaveAndComeBack());
        QVERIFY(form().ZConnectionMySQL->isConnected());
        QCOMPARE(form().lbNbTrouver->text(), dictionary);
    }
};

QTEST_MAIN(TestWindowUse)
#include "tst_windowuse.moc"
