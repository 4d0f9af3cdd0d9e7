/*
 * Messages go to one process-wide callback while it holds a function, otherwise to a modal box
 * that blocks until it is answered; setting an empty function brings the boxes back.
 */
#include "messagebox.h"

#include "application.h"

namespace messagebox {

namespace {
Interceptor &interceptor()
{
    static Interceptor instance;
    return instance;
}
} // namespace

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons)
{
    if (interceptor())
        return interceptor()(icon, text);
    QMessageBox box(icon, Application::title(), text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void setInterceptor(Interceptor i)
{
    interceptor() = std::move(i);
}

} // namespace messagebox
