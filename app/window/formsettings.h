#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class ProfileFile;

// The window's choices in the settings file: which controls are stored and
// how is decided by each control's kind and Tag, walking the window's
// components in creation order.
namespace FormSettings {

// The section of the window's own settings.
QString configSection();
// The key of the game list in that section.
QString gameListKey();

// Applies the reading rule to every component in order. A failure ends the
// walk without a message (the components not yet reached keep their
// values). setColumnVisible is called for each check box with Tag 10 whose
// hint holds a number.
void read(const ProfileFile &file, const QList<QObject *> &components,
          const std::function<void(int column, bool visible)> &setColumnVisible);

// Applies the writing rule to every component in order; the letter-value
// edits (Tag 99) go into gameSection, and are not written when it is null
// (no game selected).
// A failure ends the walk without a message; what was written stays.
// Returns false when the walk ended early.
bool write(ProfileFile &file, const QList<QObject *> &components, const QString *gameSection);

// The game list kept under the game list key ("Scrabble" when missing).
QStringList readGameList(const ProfileFile &file);
// Stores the game list; false when it could not be written.
bool writeGameList(ProfileFile &file, const QStringList &games);

// Splits a stored name into the part up to and including the last "\" or
// ":" (the hint) and the rest (the text).
void splitPath(const QString &value, QString *hint, QString *text);

} // namespace FormSettings
