// The result list leaving the program: "Enregistrer…" as text or CSV in
// the grid's order with its visible columns, and "Imprimer…" as a table in
// a preview of the print-preview plug-in. On the fixture dictionary.
#include "mainwindowfixture.h"
#include "plugins/previewbinding.h"
#include "resultoutput.h"

#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <algorithm>

using MainWindowFixture::DrivenWindow;

class TestListOutput : public QObject
{
    Q_OBJECT

    DrivenWindow m_window;
    TPendForm &form() { return m_window.form(); }

    QStringList fileLines(const QString &path)
    {
        return QString::fromUtf8(MainWindowFixture::readFile(path))
            .split(QRegularExpression(u"\\r?\\n"_qs), Qt::SkipEmptyParts);
    }
    // The preview windows of the plug-in that are open.
    static QList<QWidget *> previews()
    {
        QList<QWidget *> found;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (QByteArray(w->metaObject()->className()) == "TApercus" && w->isVisible())
                found << w;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_window.start());
        QVERIFY(!form().btEnregistrer->isEnabled());
        QVERIFY(!form().btImprimer->isEnabled());
    }
    void cleanup() { QVERIFY2(m_window.errors.isEmpty(), qPrintable(m_window.errors.join('\n'))); }

    // Sorted by score, the frequency column hidden: the file follows.
    void saveFollowsTheGrid()
    {
        m_window.search(search::EndingWith, u"ette"_qs);
        QVERIFY(form().btEnregistrer->isEnabled());
        form().ToggleColumnSort(form().ZQueryGrille, u"POINT"_qs);
        form().setGridColumnVisible(4, false);
        const QStringList shown = m_window.gridWords();
        QVERIFY(shown.size() > 10);

        const QString text = m_window.folder() + u"/liste.txt"_qs;
        form().setOutputFileChooser([text] { return text; });
        form().btEnregistrer->click();
        QCOMPARE(fileLines(text), shown);

        const QString csv = m_window.folder() + u"/liste.csv"_qs;
        QVERIFY(form().saveResultList(csv));
        const QStringList lines = fileLines(csv);
        QCOMPARE(lines.size(), shown.size() + 1);
        QCOMPARE(lines.first(), u"Mot,Racine,T.,G.,S.,Ta.,Pt.,PH"_qs);
        for (int r = 0; r < shown.size(); ++r)
            QVERIFY2(lines[r + 1].startsWith(shown[r] + u','), qPrintable(lines[r + 1]));
        // The bicycle's row as the grid shows it.
        QVERIFY(lines.contains(u"bicyclette,bicyclette,NOM,f,3,10,25,bisiklEt"_qs));
        form().setGridColumnVisible(4, true);
    }

    // "couvent" is two rows (a noun, a verb): the text has it once, in the
    // grid's order, and the CSV both rows.
    void textWritesEachWordOnce()
    {
        m_window.search(search::EndingWith, u"ent"_qs);
        const QStringList shown = m_window.gridWords();
        QCOMPARE(shown.count(u"couvent"_qs), 2);
        const QString text = m_window.folder() + u"/une-fois.txt"_qs;
        QVERIFY(form().saveResultList(text));
        QStringList once;
        for (const QString &word : shown) {
            if (!once.contains(word))
                once << word;
        }
        QCOMPARE(fileLines(text), once);
        QCOMPARE(fileLines(text).count(u"couvent"_qs), 1);
        const QString csv = m_window.folder() + u"/toutes.csv"_qs;
        QVERIFY(form().saveResultList(csv));
        QCOMPARE(fileLines(csv).size(), shown.size() + 1);

        // Written in steps, a word already written in an earlier step is
        // not written again.
        const resultoutput::Table table{{u"Mot"_qs}, 4, [](int row, int) {
                                            return QStringList{u"a"_qs, u"b"_qs, u"a"_qs, u"c"_qs}.at(row);
                                        }};
        QSet<QString> written;
        QCOMPARE(resultoutput::fileText(table, resultoutput::FileKind::Words, 0, 2, &written), u"a\nb\n"_qs);
        QCOMPARE(resultoutput::fileText(table, resultoutput::FileKind::Words, 2, 2, &written), u"c\n"_qs);
    }

    // Frequencies leave as the grid shows them: the whole number from 10 up,
    // two significant digits below, the decimal comma quoted in CSV.
    void frequenciesAsTheGridShowsThem()
    {
        m_window.search(search::EndingWith, u"ette"_qs);
        const QString csv = m_window.folder() + u"/frequences.csv"_qs;
        QVERIFY(form().saveResultList(csv));
        const QStringList lines = fileLines(csv);
        QCOMPARE(lines.first(), u"Mot,Racine,T.,G.,Fr.,S.,Ta.,Pt.,PH"_qs);
        QVERIFY(lines.contains(u"bicyclette,bicyclette,NOM,f,245,3,10,25,bisiklEt"_qs));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return line.startsWith(u"squelette,squelette,NOM,m,16,2,09,"_qs);
        }));

        const resultoutput::Table table = form().resultTable();
        QCOMPARE(table.titles.value(4), u"Fr."_qs);
        QStringList printed;
        for (int r = 0; r < table.rowCount; ++r)
            printed << table.cell(r, 0) + u' ' + table.cell(r, 4);
        QVERIFY(printed.contains(u"bicyclette 245"_qs));
        QVERIFY(printed.contains(u"omelette 360"_qs));
    }

    // A file that cannot be written is said, and nothing is left behind.
    void unwritableFile()
    {
        const QString path = m_window.folder() + u"/missing/folder/liste.txt"_qs;
        QVERIFY(!form().saveResultList(path));
        QCOMPARE(m_window.errors.size(), 1);
        QVERIFY(m_window.errors.first().startsWith(u"Impossible d'enregistrer "_qs));
        m_window.errors.clear();
    }

    // CSV fields that need quotes get them; rows are cut into steps.
    void fileEngine()
    {
        QCOMPARE(resultoutput::csvLine({u"a"_qs, u"4,6"_qs, u"dit \"non\""_qs, u""_qs}),
                 u"a,\"4,6\",\"dit \"\"non\"\"\",\r\n"_qs);
        const resultoutput::Table table{{u"Mot"_qs, u"Pt."_qs}, 5, [](int row, int column) {
                                            return QStringLiteral("r%1c%2").arg(row).arg(column);
                                        }};
        QCOMPARE(resultoutput::fileText(table, resultoutput::FileKind::Words, 3, 10), u"r3c0\nr4c0\n"_qs);
        QCOMPARE(resultoutput::fileText(table, resultoutput::FileKind::Csv, 0, 1), u"Mot,Pt.\r\nr0c0,r0c1\r\n"_qs);
        QCOMPARE(resultoutput::fileText(table, resultoutput::FileKind::Csv, 1, 1), u"r1c0,r1c1\r\n"_qs);
        QCOMPARE(resultoutput::kindOfFileName(u"/x/Liste.CSV"_qs), resultoutput::FileKind::Csv);
        QCOMPARE(resultoutput::kindOfFileName(u"/x/liste.csv.txt"_qs), resultoutput::FileKind::Words);
    }

    // Pages: the title, the count, the titles, the rows and "Page n / total".
    void printLayout()
    {
        const resultoutput::Table table{{u"Mot"_qs, u"PH"_qs}, 130, [](int row, int column) {
                                            return column == 0
                                                ? QStringLiteral("mot%1").arg(row)
                                                : QStringLiteral("anticonstitutionnellement").repeated(3);
                                        }};
        const resultoutput::Paper a4 = resultoutput::papers().first();
        QCOMPARE(a4.name, u"A4"_qs);
        const resultoutput::PrintLayout layout(table, u"Terminant par : ette"_qs, a4);
        QCOMPARE(layout.pageCount(), (130 + layout.rowsPerPage() - 1) / layout.rowsPerPage());
        QVERIFY(layout.pageCount() >= 2);
        QVERIFY(layout.beginScript().startsWith(u"HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False\r\n"_qs));
        const QString first = layout.pageScript(0);
        QVERIFY(!first.startsWith(u"PAGENEW"_qs));
        QVERIFY(first.contains(u"TEXTOUT|Terminant par : ette|"_qs));
        QVERIFY(first.contains(u"TEXTOUT|Il y a : 130 possibilités.|"_qs));
        QVERIFY(first.contains(u"TEXTOUT|mot0|"_qs));
        QVERIFY(first.contains(QStringLiteral("TEXTOUT|Page 1 / %1|").arg(layout.pageCount())));
        QVERIFY(!first.contains(QStringLiteral("TEXTOUT|mot%1|").arg(layout.rowsPerPage())));
        const QString second = layout.pageScript(1);
        QVERIFY(second.startsWith(u"PAGENEW\r\n"_qs));
        QVERIFY(second.contains(QStringLiteral("TEXTOUT|mot%1|").arg(layout.rowsPerPage())));
        // A text wider than its column is cut with an ellipsis.
        QVERIFY(!first.contains(u"anticonstitutionnellement"_qs.repeated(3)));
        QVERIFY(first.contains(u"…|"_qs));
    }

    // "Imprimer…" opens the plug-in's preview with the list.
    void printOpensAPreview()
    {
        if (!form().previewBinding() || !form().previewBinding()->CreateApercus)
            QSKIP("the print-preview plug-in is not beside the test");
        m_window.search(search::EndingWith, u"ette"_qs);
        form().setPaperChooser([] { return 0; });
        // The preview is modal: a timer looks for it and closes it.
        bool shown = false;
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *preview : previews()) {
                shown = true;
                preview->close();
            }
        });
        watch.start();
        form().btImprimer->click();
        watch.stop();
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestListOutput)
#include "tst_listoutput.moc"
