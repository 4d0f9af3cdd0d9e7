#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Lexiscan / Rimes"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Verbolix v3.1 ^^"));
    window.resize(528, 509);
    window.show();
    return app.exec();
}
