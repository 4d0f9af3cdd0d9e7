#include "authornames.h"
#include "littreentry.h"
#include "stardictreader.h"
#include "tablewriter.h"
#include "thesaurusreader.h"

#include <QtTest>

#define FIXTURE(name) QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionary/" name)

class TestDictionarySources : public QObject
{
    Q_OBJECT

private slots:
    void thesaurus();
    void stardictIndex();
    void stardictMissingFile();
    void articleSensesAndEtymology();
    void articleQuotationsLeaveOutTheHistory();
    void articleLocutionsAndProverbs();
    void articleTextAfterAQuotation();
    void articleLongSenseIsClipped();
    void authorNames_data();
    void authorNames();
    void tableFieldEscapes_data();
    void tableFieldEscapes();
};

void TestDictionarySources::thesaurus()
{
    ThesaurusReader t;
    QVERIFY(t.load(FIXTURE("thes-cut.dat")));
    QCOMPARE(t.size(), 3);
    const QStringList chat = t.synonyms(QStringLiteral("chat"));
    // both senses, in order, without repeats, trailing blanks trimmed
    QCOMPARE(chat.mid(0, 6), (QStringList{QStringLiteral("félin"), "matou", "chaton", "minou", "minet",
                                          "mistigri"}));
    QCOMPARE(chat.count(QStringLiteral("félin")), 1);
    QVERIFY(chat.contains(QStringLiteral("chatonne")));
    QVERIFY(t.synonyms(QStringLiteral("gris")).contains(QStringLiteral("marron clair")));
    QCOMPARE(t.synonyms(QStringLiteral("porter au crédit")),
             (QStringList{QStringLiteral("créditer"), QStringLiteral("reconnaître")}));
    QVERIFY(t.synonyms(QStringLiteral("inconnu")).isEmpty());
}

void TestDictionarySources::stardictIndex()
{
    StardictReader r;
    QVERIFY(r.open(FIXTURE("littre-cut.idx"), FIXTURE("littre-cut.dict.dz")));
    QCOMPARE(int(r.entries().size()), 5);
    const StardictReader::Entry &first = r.entries().front();
    QCOMPARE(first.headword, QStringLiteral("ACCOUCHÉE"));
    QVERIFY(r.text(first).startsWith(QStringLiteral("<i><small>(a-kou-chée)</small></i>")));
    // two headwords of one article point to the same text
    QCOMPARE(r.entries()[3].headword, QStringLiteral("FRÉQUENT"));
    QCOMPARE(r.entries()[4].headword, QStringLiteral("FRÉQUENT, ENTE"));
    QCOMPARE(r.entries()[3].offset, r.entries()[4].offset);
    QVERIFY(r.text(r.entries()[4]).contains(QStringLiteral("Lat. frequens.")));
}

void TestDictionarySources::stardictMissingFile()
{
    StardictReader r;
    QString error;
    QVERIFY(!r.open(FIXTURE("missing.idx"), FIXTURE("missing.dict.dz"), &error));
    QVERIFY(!error.isEmpty());
}

static QString article(const QString &headword)
{
    StardictReader r;
    if (!r.open(FIXTURE("littre-cut.idx"), FIXTURE("littre-cut.dict.dz")))
        return {};
    for (const StardictReader::Entry &e : r.entries())
        if (e.headword == headword)
            return r.text(e);
    return {};
}

void TestDictionarySources::articleSensesAndEtymology()
{
    const LittreEntry e = LittreEntry::parse(article(QStringLiteral("FRÉQUENT")));
    QVERIFY2(e.definition.startsWith(QStringLiteral("<p><i>(fré-kan, kan-t') adj.</i></p>")),
             qPrintable(e.definition));
    QVERIFY(e.definition.contains(
        QStringLiteral("<p><b>1°</b> Qui arrive plusieurs fois. De fréquentes entrevues.</p>")));
    QVERIFY(e.definition.contains(QStringLiteral("<p><b>2°</b> Terme de médecine.")));
    // quotations are not part of the senses
    QVERIFY(!e.definition.contains(QStringLiteral("censures")));
    QCOMPARE(e.etymology, QStringLiteral("Lat. frequens."));
}

void TestDictionarySources::articleQuotationsLeaveOutTheHistory()
{
    const LittreEntry e = LittreEntry::parse(article(QStringLiteral("FRÉQUENT")));
    // one quotation in the senses, four in the historical section
    QCOMPARE(int(e.quotations.size()), 1);
    QCOMPARE(e.quotations[0].author, QStringLiteral("MOL."));
    QCOMPARE(e.quotations[0].work, QStringLiteral("Mis. III, 5"));
    QVERIFY(e.quotations[0].text.startsWith(QStringLiteral("Vos fréquentes leçons")));
    QVERIFY(!e.quotations[0].text.contains(QLatin1Char('<')));
}

void TestDictionarySources::articleLocutionsAndProverbs()
{
    const LittreEntry fr = LittreEntry::parse(article(QStringLiteral("FRÉQUENT")));
    QCOMPARE(fr.expressions,
             QStringList{QStringLiteral("Respiration fréquente, mouvements de respiration plus accélérés que dans "
                                        "l'état normal.")});
    const LittreEntry acc = LittreEntry::parse(article(QStringLiteral("ACCOUCHÉE")));
    QCOMPARE(acc.expressions.size(), 2);
    QVERIFY(acc.expressions[0].startsWith(QStringLiteral("Elle est parée comme une accouchée, se dit")));
    QVERIFY(acc.quotations.empty());
}

void TestDictionarySources::articleTextAfterAQuotation()
{
    // Cut from the article CHAT: the remark after the quotation belongs to
    // the locution it illustrates, not to the sense before it.
    const QString markup = QStringLiteral(
        "<i><small>(cha) s. m.</small></i>\n\n<b>1°</b> Animal domestique.\n"
        "    Acheter chat en poche, conclure une affaire sans examen. \n"
        "<span foreground=\"#0000CD\">Vous êtes-vous mis en tête...</span>, <span foreground=\"#B22222\">MOL."
        "</span>, <span foreground=\"#556B2F\">Pourc. II, 7</span>. On dit dans le même sens : acheter le chat "
        "pour le lièvre.\n");
    const LittreEntry e = LittreEntry::parse(markup);
    QCOMPARE(e.definition, QStringLiteral("<p><i>(cha) s. m.</i></p><p><b>1°</b> Animal domestique.</p>"));
    QCOMPARE(e.expressions, QStringList{QStringLiteral("Acheter chat en poche, conclure une affaire sans examen. "
                                                       "On dit dans le même sens : acheter le chat pour le lièvre.")});
    QCOMPARE(int(e.quotations.size()), 1);
}

void TestDictionarySources::articleLongSenseIsClipped()
{
    QString markup = QStringLiteral("<i><small>(mo) s. m.</small></i>\n\n<b>1°</b> ");
    for (int i = 0; i < 200; ++i)
        markup += QStringLiteral("mot ");
    markup += QStringLiteral("\n\n<b>2°</b> Second sens.\n");
    const LittreEntry e = LittreEntry::parse(markup);
    QVERIFY(e.definition.size() <= LittreEntry::kDefinitionLimit + 20);
    QVERIFY(e.definition.contains(QChar(0x2026)));
}

void TestDictionarySources::authorNames_data()
{
    QTest::addColumn<QString>("abbreviated");
    QTest::addColumn<QString>("full");
    QTest::newRow("table") << "VOLT." << "Voltaire";
    QTest::newRow("table with initials") << "J. J. ROUSS." << "Jean-Jacques Rousseau";
    QTest::newRow("table accented") << QStringLiteral("SÉV.") << QStringLiteral("Madame de Sévigné");
    QTest::newRow("unknown in ordinary case") << "LA HARPE" << "La Harpe";
    QTest::newRow("unknown with particle") << "MADEMOISELLE DE GOURNAY" << "Mademoiselle de Gournay";
}

void TestDictionarySources::authorNames()
{
    QFETCH(QString, abbreviated);
    QFETCH(QString, full);
    QCOMPARE(authornames::fullName(abbreviated), full);
}

void TestDictionarySources::tableFieldEscapes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "chat" << QByteArray("chat");
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tb");
    QTest::newRow("line feed") << "a\nb" << QByteArray("a\\nb");
    QTest::newRow("backslash") << "a\\b" << QByteArray("a\\\\b");
    QTest::newRow("latin1") << QStringLiteral("été") << QByteArray("\xe9t\xe9");
    QTest::newRow("windows-1252 ligature") << QStringLiteral("cœur") << QByteArray("c\x9cur");
}

// Table files are read by LOAD DATA INFILE with its default escapes, in the
// server's latin1 (Windows-1252).
void TestDictionarySources::tableFieldEscapes()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TableWriter::escapeField(field), bytes);
}

QTEST_GUILESS_MAIN(TestDictionarySources)
#include "tst_dictionarysources.moc"
