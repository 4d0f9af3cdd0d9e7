#pragma once

#include "skinlet_api.h"

#include <QString>

#include <stdexcept>

class QLibrary;
class QObject;

// The interface plug-in could not read or parse a description; carries the
// plug-in's text for the user.
class InterfaceDescriptionError : public std::runtime_error
{
public:
    explicit InterfaceDescriptionError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The program's binding to the interface plug-in "Skinlet": loads the
// library (from the program's folder first), looks up its exports (declared
// in skinlet_api.h) and
// has the plug-in create its parser. Each call is made only when its export
// is present. Destroying the binding does not unload the library: what the
// plug-in put into the window's controls stays in use.
class TInterface
{
public:
    using InitFunction = decltype(&::SkinletInit);
    using SetObjFunction = decltype(&::SkinletSetObj);
    using LoadFunction = decltype(&::SkinletLoadFromFile);
    using ExitFunction = decltype(&::SkinletExit);
    using LastErrorFunction = decltype(&::SkinletLastError);

    // An empty name loads nothing. A relative name is looked for in the
    // program's folder, then through the system's library search; an
    // absolute path is used as it is. A library that cannot be loaded gives
    // no message and no entry point. A failure raised while loading or
    // resolving shows the warning "Erreur de chargement...".
    explicit TInterface(const QString &libraryName);
    ~TInterface();
    TInterface(const TInterface &) = delete;
    TInterface &operator=(const TInterface &) = delete;

    bool isLoaded() const { return m_library != nullptr; }
    bool hasInit() const { return m_init; }
    bool hasSetObj() const { return m_setObj; }
    bool hasLoadFromFile() const { return m_loadFromFile; }
    bool hasLoadFromString() const { return m_loadFromString; }
    bool hasExit() const { return m_exit; }

    void SetObj(QObject *host);
    // Both throw InterfaceDescriptionError when the plug-in reports that the
    // description could not be read or is not well-formed.
    void LoadFromFile(const QString &fileName);
    void LoadFromString(const QString &description);
    void Exit();

private:
    void load(const QString &libraryName);
    void throwIfFailed();

    QLibrary *m_library = nullptr;
    InitFunction m_init = nullptr;
    SetObjFunction m_setObj = nullptr;
    LoadFunction m_loadFromFile = nullptr;
    LoadFunction m_loadFromString = nullptr;
    ExitFunction m_exit = nullptr;
    LastErrorFunction m_lastError = nullptr;
};

// Start-up step of the main window: lets the plug-in apply "Lexiscan.xml"
// from the program's folder to `window`. In order: load the binding,
// SetObj(window), LoadFromFile(folder + "Lexiscan.xml"), then in every case
// Exit and free the binding. Throws InterfaceDescriptionError when the
// description exists but could not be read or parsed (nothing of it is
// applied then); the caller shows it and skips its later start-up steps.
// `programDirectory` (with its trailing separator) defaults to the program
// file's folder.
void applyInterfaceDescription(QObject *window, const QString &libraryName = QStringLiteral("Skinlet"),
                               const QString &programDirectory = QString());
