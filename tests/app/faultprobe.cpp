// The main window in a process of its own, driven line by line from the
// standard input, for the fault tests: each fault needs a fresh embedded
// server. Runs in the program folder given as current directory.
//
//   fault_probe <settings file>
//
// Commands: "activate" (the window is activated), "search <mode> <word>"
// (the mode's index, then Chercher), "save" (Sauver), "quit". After each
// command it prints the messages the window showed ("message: ...", line
// breaks as " | "), the count label ("label: ...") and "done".
#include "mainwindow.h"
#include "messagebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fault_probe <settings file>\n");
        return 2;
    }
    QStringList messages;
    TPendForm window(nullptr, QString::fromLocal8Bit(argv[1]));
    window.setErrorReporter([&messages](const QString &message) { messages << message; });
    messagebox::setInterceptor([&messages](QMessageBox::Icon, const QString &text) {
        messages << text;
        return QMessageBox::Ok;
    });

    QTextStream in(stdin);
    QTextStream out(stdout);
    const auto settle = [] {
        // Messages of a failed save wait for the event loop.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 50)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    const auto report = [&] {
        settle();
        for (QString message : std::as_const(messages))
            out << "message: " << message.replace(u'\n', QStringLiteral(" | ")) << '\n';
        messages.clear();
        out << "label: " << window.lbNbTrouver->text() << '\n' << "done" << Qt::endl;
    };
    settle();
    report(); // what the start-up said

    QString line;
    while (in.readLineInto(&line)) {
        const QStringList words = line.split(u' ');
        if (words.value(0) == u"activate") {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&window, &activate);
        } else if (words.value(0) == u"search") {
            window.valRecherche->setCurrentIndex(words.value(1).toInt());
            window.MotToFind->setText(words.mid(2).join(u' '));
            window.btChercher->click();
        } else if (words.value(0) == u"save") {
            window.btSave->click();
        } else if (words.value(0) == u"quit") {
            break;
        }
        report();
    }
    return 0;
}
