#include "application.h"
#include "mainwindow.h"
#include "singleinstance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // 1. One process per program file: a second start brings the first
    // window to the front and ends before showing anything.
    SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.tryToBecomePrimary()) {
        instance.activatePrimary();
        return 0;
    }

    // 2. Application title. The window speaks French, and so do the
    // toolkit's own texts (the Yes and No of message boxes, dialogs).
    Application::setTitle(QStringLiteral("Lexiscan / Rimes"));
    QTranslator toolkitFrench;
    if (toolkitFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitFrench);

    // 3. The main window (its creation reads the settings, loads the
    // plug-ins and saves the settings).
    auto *window = new TPendForm;
    QObject::connect(&instance, &SingleInstance::activationRequested, window, &TPendForm::bringToFront);

    // 4. Until the main window has closed: closing it ends the program,
    // whatever other window (a stand-alone preview) is still open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    return app.exec();
}
