#include "interfacebinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include <memory>

TInterface::TInterface(const QString &libraryName)
{
    if (libraryName.isEmpty())
        return;
    try {
        load(libraryName);
    } catch (...) {
        QMessageBox::warning(nullptr, QStringLiteral("Avertissement"),
                             QStringLiteral("Erreur de chargement..."), QMessageBox::Ok);
    }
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
    auto library = std::make_unique<QLibrary>();
    bool loaded = false;
    if (QFileInfo(libraryName).isAbsolute()) {
        library->setFileName(libraryName);
        loaded = library->load();
    } else {
        library->setFileName(QCoreApplication::applicationDirPath() + u'/' + libraryName);
        loaded = library->load();
        if (!loaded) {
            library->setFileName(libraryName);
            loaded = library->load();
        }
    }
    if (!loaded)
        return;
    m_library = library.release();
    m_init = reinterpret_cast<InitFunction>(m_library->resolve("SkinletInit"));
    m_setObj = reinterpret_cast<SetObjFunction>(m_library->resolve("SkinletSetObj"));
    m_loadFromFile = reinterpret_cast<LoadFunction>(m_library->resolve("SkinletLoadFromFile"));
    m_loadFromString = reinterpret_cast<LoadFunction>(m_library->resolve("SkinletLoadFromString"));
    m_exit = reinterpret_cast<ExitFunction>(m_library->resolve("SkinletExit"));
    m_lastError = reinterpret_cast<LastErrorFunction>(m_library->resolve("SkinletLastError"));
}

void TInterface::throwIfFailed()
{
    if (!m_lastError)
        return;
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

void applyInterfaceDescription(QObject *window, const QString &libraryName,
                               const QString &programDirectory)
{
    const QString folder = programDirectory.isEmpty()
                               ? QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/'
                               : programDirectory;
    const auto binding = std::make_unique<TInterface>(libraryName);
    try {
        binding->SetObj(window);
        binding->LoadFromFile(folder + QStringLiteral("Lexiscan.xml"));
    } catch (...) {
        binding->Exit();
        throw;
    }
    binding->Exit();
}
