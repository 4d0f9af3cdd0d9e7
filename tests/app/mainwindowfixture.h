#pragma once

#include "mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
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

} // namespace MainWindowFixture
