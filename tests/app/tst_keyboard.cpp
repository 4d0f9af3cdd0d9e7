// The window driven from the keyboard alone: Ctrl+F, Ctrl+C in the grid,
// Ctrl+E, F1 and the buttons' access letters. On the fixture dictionary.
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

    QTemporaryDir m_folder;
    std::unique_ptr<TPendForm> m_form;
    QStringList m_errors;

    TPendForm &form() { return *m_form; }

    void pickMode(int mode)
    {
        form().valRecherche->setCurrentIndex(mode);
        emit form().valRecherche->activated(mode);
    }
    void typeAndEnter(const QString &word)
    {
        form().MotToFind->setFocus();
        form().MotToFind->selectAll();
        QTest::keyClick(form().MotToFind, Qt::Key_Backspace);
        QTest::keyClicks(form().MotToFind, word);
        QTest::keyClick(form().MotToFind, Qt::Key_Return);
    }
    QString word(int row)
    {
        QAbstractItemModel *model = form().grListeMot->model();
        return model->data(model->index(row, 0)).toString();
    }
    QPoint rowCentre(int row)
    {
        auto *grid = form().grListeMot;
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }

private slots:
    void initTestCase()
    {
        TestDatabase::create(m_folder.path());
        messagebox::setInterceptor([](QMessageBox::Icon, const QString &) { return QMessageBox::Yes; });
        m_form = std::make_unique<TPendForm>(nullptr, m_folder.filePath("Lexiscan.ini"));
        form().setErrorReporter([this](const QString &message) { m_errors << message; });
        form().show();
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }
    void init()
    {
        pickMode(2);
        typeAndEnter("ette");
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
        pickMode(6);
        form().grListeMot->setFocus();
        QTest::keyClick(form().grListeMot, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Lettre0"));
        pickMode(2);
    }

    // Clicks pick the word page's row; Shift and Ctrl clicks widen the
    // selection, which Ctrl+C copies, one word a line, top to bottom.
    void ctrlCCopiesTheSelectedWords()
    {
        auto *viewport = form().grListeMot->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(1));
        QCOMPARE(form().textMotSel->text(), word(1));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, rowCentre(3));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
        // The word page follows the last clicked row.
        QCOMPARE(form().textMotSel->text(), word(0));
        QTest::keyClick(form().grListeMot, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringList({word(0), word(1), word(2), word(3)}).join('\n'));

        // Arrow keys still move the single current row.
        QTest::keyClick(form().grListeMot, Qt::Key_Down);
        QCOMPARE(form().textMotSel->text(), word(1));
        QTest::keyClick(form().grListeMot, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), word(1));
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
        const QList<QAbstractButton *> buttons = {form().btChercher, form().btFermer, form().btDuplicate,
                                                  form().btSave, form().btAddJeux, form().btDelJeux};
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
