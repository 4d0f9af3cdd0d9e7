#pragma once

#include <QString>

// The application title: shown on the task bar and as the caption of the
// program's message boxes. Kept apart from Qt's display name, which some
// platforms append to every window caption.
namespace Application {

QString title();
void setTitle(const QString &title);

} // namespace Application
