#include "application.h"
#include "commandline/answers.h"
#include "commandline/options.h"
#include "hugepageheap.h"
#include "mainwindow.h"
#include "programpaths.h"
#include "singleinstance.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Large results (a search of 400,000 rows, a list written out) take
    // their memory from a heap range given huge pages: one fault per 2 MB.
    HugePageHeap::reserve();

    // The name of the user's folders (~/.config/lexiscan, ~/.cache/lexiscan),
    // however the program was started.
    QCoreApplication::setApplicationName(QStringLiteral("lexiscan"));

    // Options that answer a question do so without a window (and without a
    // display).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine::Request request = CommandLine::parse(arguments);
    if (request.action != CommandLine::Action::OpenWindow) {
        QCoreApplication console(argc, argv);
        ProgramPaths::enterInstalledFiles();
        return CommandLine::answer(request);
    }

    QApplication app(argc, argv);
    ProgramPaths::enterInstalledFiles();
    // The desktop entry and the icon of an installation.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.lexiscan"));
    if (const QIcon icon = QIcon::fromTheme(QStringLiteral("lexiscan")); !icon.isNull())
        QApplication::setWindowIcon(icon);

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
