/*
 * Drives the interface plug-in through function pointers looked up by name. The constructor loads
 * the library, resolves the entries and initialises the plug-in; the wrappers do nothing when
 * their entry is null. After each description is passed, the plug-in's last error is turned into
 * an exception.
 */
#include "interfacebinding.h"

#include "pluginloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <memory>

TInterface::TInterface(const QString &libraryName)
{
    if (libraryName.isEmpty())
        return;
    // A failure while loading ends in a warning and does not leave the constructor. The init call
    // stands outside the guard, so an exception from it would not become that warning.
    pluginloader::guarded(QStringLiteral("Avertissement"), [&] { load(libraryName); });
    if (m_init)
        m_init();
}

TInterface::~TInterface()
{
    // Deleting the QLibrary object leaves the library loaded.
    delete m_library;
}

void TInterface::load(const QString &libraryName)
{
    m_library = pluginloader::load(libraryName);
    if (!m_library)
        return;
    pluginloader::resolve(*m_library, m_init, "SkinletInit");
    pluginloader::resolve(*m_library, m_setObj, "SkinletSetObj");
    pluginloader::resolve(*m_library, m_loadFromFile, "SkinletLoadFromFile");
    pluginloader::resolve(*m_library, m_loadFromString, "SkinletLoadFromString");
    pluginloader::resolve(*m_library, m_exit, "SkinletExit");
    pluginloader::resolve(*m_library, m_lastError, "SkinletLastError");
}

void TInterface::throwIfFailed()
{
    if (!m_lastError)
        return;
    // Null and empty text both mean success. The text is copied into the exception, so it outlives
    // the Exit call that follows. A plug-in without this export cannot report a failure.
    const char16_t *error = m_lastError();
    if (error && *error)
        throw InterfaceDescriptionError(QString::fromUtf16(error));
}

void TInterface::SetObj(QObject *host)
{
    if (m_setObj)
        m_setObj(host);
}

void TInterface::LoadFromFile(const QString &fileName)
{
    if (!m_loadFromFile)
        return;
    // The pointer belongs to fileName and is guaranteed only while that string exists unchanged.
    m_loadFromFile(reinterpret_cast<const char16_t *>(fileName.utf16()));
    throwIfFailed();
}

void TInterface::LoadFromString(const QString &description)
{
    if (!m_loadFromString)
        return;
    m_loadFromString(reinterpret_cast<const char16_t *>(description.utf16()));
    throwIfFailed();
}

void TInterface::Exit()
{
    if (m_exit)
        m_exit();
}

void applyInterfaceDescription(QObject *window, const QString &libraryName, const QString &programDirectory)
{
    // Only the default folder gets its slash here; a given one is joined as it is, so "/opt/app/"
    // works while "/opt/app" would give "/opt/appLexiscan.xml".
    const QString folder = programDirectory.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/'
        : programDirectory;
    const auto binding = std::make_unique<TInterface>(libraryName);
    try {
        binding->SetObj(window);
        binding->LoadFromFile(folder + QStringLiteral("Lexiscan.xml"));
    } catch (...) {
        // Exit needs the binding, so it runs before the rethrow unwinds the scope and deletes it.
        binding->Exit();
        throw;
    }
    binding->Exit();
}
