// Applies a description of 1,000 instructions to a host of 500 controls
// (ten panels of fifty) and prints the time of a whole load (decoding,
// parsing and applying) and of the parsing alone. Target: 100 ms per load.

#include "parserinterface.h"
#include "testhost.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);

    TestWindow host;
    std::vector<QString> names;
    for (int p = 0; p < 10; ++p) {
        auto *panel = new TestControl(QStringLiteral("pnGroupe%1").arg(p), &host);
        for (int c = 0; c < 50; ++c) {
            const QString name = QStringLiteral("ctControle%1_%2").arg(p).arg(c);
            new TestControl(name, panel);
            names.push_back(name);
        }
    }

    // A realistic mix: captions, hints, colours by name and by number,
    // integers, Booleans, enumerations and sets, names in another case.
    QString description = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Interface>\n");
    for (int i = 0; i < 1000; ++i) {
        QString name = names[size_t(i * 7919 % 500)];
        if (i % 3 == 0)
            name = name.toUpper();
        static const char *const infos[][2] = {
            {"Caption", "Légende n°%1"},
            {"Hint", "Aide pour le contrôle %1 !"},
            {"Color", "clBtnFace"},
            {"Color", "$00FABC85"},
            {"Tag", "%1"},
            {"Visible", "True"},
            {"Align", "alClient"},
            {"Anchors", "[akLeft, akTop, akRight]"},
        };
        const auto &info = infos[i % 8];
        QString value = QString::fromUtf8(info[1]);
        if (value.contains(u'%'))
            value = value.arg(i);
        description += QStringLiteral("  <Compo Name=\"%1\" Info=\"%2\" Value=\"%3\"/>\n")
                           .arg(name, QLatin1StringView(info[0]), value);
    }
    description += QStringLiteral("</Interface>\n");

    constexpr int runs = 20;
    std::vector<double> load, parse;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        DescriptionDocument document;
        document.parse(description);
        parse.push_back(timer.nsecsElapsed() / 1e6);

        TParserInterface parser;
        parser.SetObj(&host);
        timer.restart();
        parser.LoadFromString(description);
        load.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(load.begin(), load.end());
    std::sort(parse.begin(), parse.end());
    const auto &sample = *host.findChild<TestControl *>(names[0]);
    std::printf("controls: %d, instructions: 1000, runs: %d (check: %s)\n", int(host.findChildren<QObject *>().size()),
                runs, qPrintable(sample.m_caption));
    std::printf("parse only:          median %.2f ms, worst %.2f ms\n", parse[runs / 2], parse.back());
    std::printf("load (parse+apply):  median %.2f ms, worst %.2f ms  (target 100 ms)\n", load[runs / 2], load.back());
    return 0;
}
