/*
 * Pushes and pops wait cursors on Qt's override stack, so nested waits work as long as each push
 * gets its pop.
 */
#include "hourglass.h"

#include "connection.h"

#include <QCursor>
#include <QGuiApplication>

namespace hourglass {

Cursor::Cursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Cursor::~Cursor()
{
    QGuiApplication::restoreOverrideCursor();
}

void showDuringStatements()
{
    db::Connection::setBusyIndicator([](bool busy) {
        // Without a GUI application object there is no cursor to change.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace hourglass
