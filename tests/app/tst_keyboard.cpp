// The window driven from the keyboard alone: Ctrl+F, Ctrl+C in the grid,
// Ctrl+E, F1 and the buttons' access letters. On the fixture dictionary.
#include "mainwindowfixture.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "testdatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestKeyboard : public QObject
{
    Q_OBJECT

    MainWindowFixture::DrivenWindow m_window;
    QStringList &m_errors = m_window.errors;

    TPendForm &form() { return m_window.form(); }

private slots:
    void initTestCase() { QVERIFY(m_window.start()); }
    void init()
    {
        m_window.pickMode(2);
        m_window.typeAndEnter("ette");
        QVERIFY(form().grListeMot->model()->rowCount() >= 5);
        form().grListeMot->setFocus();
    }
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n'))); }

    void ctrlFFocusesTheWord()
    {
        QTest::keyClick(form().grListeMot, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), form().MotToFind);
        QCOMPARE(form().MotToFind->selectedText(), QStringLiteral("ette"));
        // Typing replaces the word at once.
        QTest::keyClicks(QApplication::focusWidget(), "on");
        QCOMPARE(form().MotToFind->text(), QStringLiteral("on"));
    }

    void ctrlFInTheCrosswordFocusesTheFirstCell()
    {
        m_window.pickMode(6);
        form().grListeMot->setFocus();
        QTest::keyClick(form().grListeMot, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Lettre0"));
        m_window.pickMode(2);
    }

    // Clicks pick the word page's row; Shift and Ctrl clicks widen the
    // selection, which Ctrl+C copies, one word a line, top to bottom.
    void ctrlCCopiesTheSelectedWords()
    {
        auto *viewport = form().grListeMot->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, m_window.rowCentre(1));
        QCOMPARE(form().textMotSel->text(), m_window.word(1));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, m_window.rowCentre(3));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, m_window.rowCentre(0));
        // The word page follows the last clicked row.
        QCOMPARE(form().textMotSel->text(), m_window.word(0));
        QTest::keyClick(form().grListeMot, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringList({m_window.word(0), m_window.word(1), m_window.word(2), m_window.word(3)}).join('\n'));

        // Arrow keys still move the single current row.
        QTest::keyClick(form().grListeMot, Qt::Key_Down);
        QCOMPARE(form().textMotSel->text(), m_window.word(1));
        QTest::keyClick(form().grListeMot, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), m_window.word(1));
    }

    // In the word, Ctrl+C copies the edit's own selection.
    void ctrlCInTheWordCopiesItsText()
    {
        form().MotToFind->setFocus();
        form().MotToFind->setSelection(1, 2);
        QTest::keyClick(form().MotToFind, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("tt"));
    }

    void ctrlEExports()
    {
        QApplication::clipboard()->clear();
        form().MotToFind->setFocus();
        QTest::keyClick(form().MotToFind, Qt::Key_E, Qt::ControlModifier);
        const QString exported = QApplication::clipboard()->text();
        QVERIFY2(exported.contains(QStringLiteral("chaussette")), qPrintable(exported));
        QVERIFY(exported.contains(QStringLiteral(" ; ")) || form().edSeparateur->text() != ";");
    }

    void f1OpensTheInformationPage()
    {
        QTest::keyClick(form().grListeMot, Qt::Key_F1);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsInfo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsInfo);
    }

    // Every button has its own access letter; the caption stays as it was.
    void buttonsHaveAccessLetters()
    {
        const QList<QAbstractButton *> buttons = {form().btChercher, form().btFermer,  form().btDuplicate,
                                                  form().btSave,     form().btAddJeux, form().btDelJeux};
        QSet<QString> letters;
        for (QAbstractButton *button : buttons) {
            const QKeySequence access = QKeySequence::mnemonic(button->text());
            QVERIFY2(!access.isEmpty(), qPrintable(button->objectName()));
            letters.insert(access.toString());
        }
        QCOMPARE(letters.size(), buttons.size());
        QCOMPARE(form().btChercher->property("Caption").toString(), QStringLiteral("Chercher"));
        QCOMPARE(form().btChercher->text(), QStringLiteral("&Chercher"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
