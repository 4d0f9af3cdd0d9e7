/*
 * Keeps the title in one static string; while that is empty, title() falls back on Qt's
 * application name.
 */
#include "application.h"

#include <QGuiApplication>

namespace Application {

namespace {
QString &storedTitle()
{
    static QString title;
    return title;
}
} // namespace

QString title()
{
    return storedTitle().isEmpty() ? QGuiApplication::applicationName() : storedTitle();
}

void setTitle(const QString &title)
{
    storedTitle() = title;
}

} // namespace Application
