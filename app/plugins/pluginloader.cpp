/*
 * Opens plug-in libraries, looks up their exports and turns exceptions from a loading step into a
 * warning. One replaceable handler, shared by showWarning and setWarning, decides how that warning
 * appears.
 */
#include "pluginloader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include <memory>

namespace pluginloader {

namespace {

Warning &warning()
{
    static Warning current;
    return current;
}

void showWarning(const QString &caption, const QString &text)
{
    if (warning()) {
        warning()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

QLibrary *load(const QString &name, const QString &folder)
{
    // The unique_ptr deletes the QLibrary object when loading fails; release hands it to the
    // caller on success.
    auto library = std::make_unique<QLibrary>();
    if (QFileInfo(name).isAbsolute()) {
        library->setFileName(name);
        return library->load() ? library.release() : nullptr;
    }
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    // The folder comes first so that a copy beside the program wins over one of the same name
    // elsewhere on the system.
    library->setFileName(dir + u'/' + name);
    if (library->load())
        return library.release();
    library->setFileName(name);
    return library->load() ? library.release() : nullptr;
}

QFunctionPointer resolveAddress(QLibrary &library, const char *name)
{
    return library.resolve(name);
}

void guarded(const QString &caption, const std::function<void()> &step)
{
    // The exception's own text is dropped and the caller carries on after the step, so it must
    // check what the step managed to set.
    try {
        step();
    } catch (...) {
        showWarning(caption, QStringLiteral("Erreur de chargement..."));
    }
}

void setWarning(Warning replacement)
{
    warning() = std::move(replacement);
}

} // namespace pluginloader
