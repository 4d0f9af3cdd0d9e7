#pragma once

#include "mainwindow.h"
#include "messagebox.h"
// Tests that link the fixture dictionary also get DrivenWindow.
#if __has_include("testdatabase.h")
#include "testdatabase.h"
#define LEXISCAN_FIXTURE_DICTIONARY 1
#endif

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Helpers for tests that drive the main window on a settings file of their
// own.
namespace MainWindowFixture {

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window whose error boxes are collected instead of shown.
inline std::unique_ptr<TPendForm> makeWindow(const QString &settingsFile, QStringList *errors)
{
    auto window = std::make_unique<TPendForm>(nullptr, settingsFile);
    window->setErrorReporter([errors](const QString &message) { errors->append(message); });
    return window;
}

// Answers the next message box with the button, remembering its text.
inline void answerNextBox(QMessageBox::StandardButton button, QString *text)
{
    QTimer::singleShot(0, [button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        box->button(button)->click();
    });
}

#ifdef LEXISCAN_FIXTURE_DICTIONARY
// The main window on the fixture dictionary, driven as its users drive it.
// Message boxes are answered Yes and kept in messages; error boxes are kept
// in errors. Only tests that link the fixture dictionary use it.
class DrivenWindow
{
public:
    // Builds the fixture dictionary in a folder of its own, creates the
    // window on a settings file there and, when show is set, shows and
    // activates it (which connects). Returns false when the window did not
    // become active.
    bool start(bool show = true)
    {
        TestDatabase::create(m_folder.path());
        messagebox::setInterceptor([this](QMessageBox::Icon, const QString &text) {
            messages << text;
            return QMessageBox::Yes;
        });
        m_form = makeWindow(m_folder.filePath(QStringLiteral("Lexiscan.ini")), &errors);
        if (!show)
            return true;
        m_form->show();
        m_form->activateWindow();
        return QTest::qWaitForWindowActive(m_form.get());
    }
    void stop() { m_form.reset(); }
    TPendForm &form() { return *m_form; }
    QString folder() const { return m_folder.path(); }

    // Picks a mode in the list as the user does.
    void pickMode(int mode)
    {
        m_form->valRecherche->setCurrentIndex(mode);
        emit m_form->valRecherche->activated(mode);
    }
    // Types the word into the word edit (in place of its text) and presses
    // Enter.
    void typeAndEnter(const QString &word)
    {
        m_form->MotToFind->setFocus();
        m_form->MotToFind->selectAll();
        QTest::keyClick(m_form->MotToFind, Qt::Key_Backspace);
        QTest::keyClicks(m_form->MotToFind, word);
        QTest::keyClick(m_form->MotToFind, Qt::Key_Return);
    }
    // Picks the mode, types the word and presses Enter.
    void search(int mode, const QString &word)
    {
        pickMode(mode);
        typeAndEnter(word);
    }
    // The word of a row of the result grid, as shown.
    QString word(int row)
    {
        QAbstractItemModel *model = m_form->grListeMot->model();
        return model->data(model->index(row, 0)).toString();
    }
    QStringList gridWords()
    {
        QStringList words;
        for (int r = 0; r < m_form->grListeMot->model()->rowCount(); ++r)
            words << word(r);
        return words;
    }
    QPoint rowCentre(int row)
    {
        auto *grid = m_form->grListeMot;
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }

    QStringList messages;
    QStringList errors;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TPendForm> m_form;
};
#endif

} // namespace MainWindowFixture
