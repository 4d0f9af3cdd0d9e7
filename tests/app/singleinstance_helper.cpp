// Starts like the program does, without a window: the first process prints
// "primary" and waits to be asked to come to the front (then prints
// "activated" and ends); a later one asks and ends with code 0.
#include "singleinstance.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.tryToBecomePrimary()) {
        instance.activatePrimary();
        return 0;
    }
    std::puts("primary");
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [&app] {
        std::puts("activated");
        std::fflush(stdout);
        app.quit();
    });
    QTimer::singleShot(30000, &app, [&app] { app.exit(2); });
    return app.exec();
}
