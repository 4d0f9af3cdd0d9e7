#pragma once

#include <QString>

#include <functional>

class QLibrary;

// Loading a plug-in library and looking up its exports, shared by the two
// bindings.
namespace pluginloader {

// Loads a library: an absolute path as it is; a name from `folder` (the
// program's folder when empty), then through the system's library search.
// Null when it cannot be loaded, without a message. The library object is
// the caller's.
QLibrary *load(const QString &name, const QString &folder = QString());

// The address of an export, typed as its declaration; null when missing.
template <typename Function> void resolve(QLibrary &library, Function *&entry, const char *name);

// Runs a loading step; a failure raised in it shows the warning
// "Erreur de chargement..." with the caption.
void guarded(const QString &caption, const std::function<void()> &step);

// What shows the warning: a modal box by default. Tests put a recorder
// instead; an empty function restores the box.
using Warning = std::function<void(const QString &caption, const QString &text)>;
void setWarning(Warning warning);

// ---- implementation

QFunctionPointer resolveAddress(QLibrary &library, const char *name);

template <typename Function> void resolve(QLibrary &library, Function *&entry, const char *name)
{
    entry = reinterpret_cast<Function *>(resolveAddress(library, name));
}

} // namespace pluginloader
