#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// The window's message boxes (captioned with the application title). Tests
// can take the messages instead of showing boxes.
namespace messagebox {

using Interceptor = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &)>;

// Shows the text with the icon and the buttons, modally; returns the answer.
QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons);
// While set, messages go to the interceptor and no box is shown.
void setInterceptor(Interceptor interceptor);

} // namespace messagebox
