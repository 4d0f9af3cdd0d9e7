// The shipped "Lexiscan.xml": every instruction must reach a control of the
// main window (same names, same kinds) and every picture must load.

#include "parserinterface.h"
#include "testhost.h"

#include <QDir>
#include <QTest>

class TestShippedDescription : public QObject
{
    Q_OBJECT

private slots:
    void everyInstructionTakesEffect();
};

void TestShippedDescription::everyInstructionTakesEffect()
{
    // The main window's controls that a description may address, by kind.
    QObject window;
    auto *logo = new TestPicture(QStringLiteral("imgLogo"), &window);
    const QStringList buttonNames{"btFermer", "btChercher", "btDuplicate", "btSave", "btAddJeux", "btDelJeux"};
    for (const QString &name : buttonNames)
        new TestButton(name, &window);
    // The three images put in beforehand take indexes 0 to 2, so page pictures added by the load
    // are told apart by starting at 3.
    auto *imageList = new TestImageList(QStringLiteral("ImageGR"), &window);
    for (int i = 0; i < 3; ++i)
        imageList->AddMasked(QImage(16, 16, QImage::Format_RGB32), Qt::white);
    const QStringList pageNames{"tsListe", "tsDico", "tsCfg", "tsInfo", "pgMots", "pgDivers", "pgJeux"};
    for (const QString &name : pageNames)
        new TestPage(name, &window);
    for (const char *name :
         {"valRecherche", "MotToFind", "edNbLettre", "nbRichesse",   "valPhonetique", "lbNbTrouver",  "valVersion",
          "NomUser",      "cbJeux",    "edNomJeux",  "lbNbLettre",   "lbMotSel",      "tsEtymologie", "lbMotRacine",
          "lbSyn",        "lbApp",     "lbHomo",     "lbAnt",        "tsCitation",    "gbGenerateur", "lbNombreLettre",
          "cbLimit",      "tpOno",     "tpND",       "lbSeparateur", "lbColonnes",    "gbPerso",      "TitreFenetre"})
        new TestControl(QString::fromLatin1(name), &window);

    // Picture paths in the description are relative to the program folder,
    // which is the current directory when the program runs.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QStringLiteral(LEXISCAN_SOURCE_DIR)));
    TParserInterface parser;
    parser.SetObj(&window);
    try {
        parser.LoadFromFile(QStringLiteral("Lexiscan.xml"));
    } catch (const DescriptionError &e) {
        // QFAIL returns from the function, so the current directory has to be restored before it.
        QDir::setCurrent(previous);
        QFAIL(qPrintable(e.text()));
    }
    QDir::setCurrent(previous);

    QCOMPARE(logo->m_picture.size(), QSize(208, 88));
    for (const QString &name : buttonNames) {
        const auto *button = window.findChild<TestButton *>(name);
        QVERIFY2(!button->m_glyph.isNull(), qPrintable(name));
        // A glyph picture is a row of square images: with 2 glyphs and a height of 16, the width
        // must be 32.
        QCOMPARE(button->m_glyph.width(), button->m_numGlyphs * button->m_glyph.height());
    }
    // Seven pages give 3 + 7 = 10 images. Page order matters: tsListe must hold index 3 and pgJeux
    // index 9.
    QCOMPARE(imageList->Count(), 3 + int(pageNames.size()));
    for (int i = 0; i < pageNames.size(); ++i)
        QCOMPARE(window.findChild<TestPage *>(pageNames[i])->m_imageIndex, 3 + i);

    // Every Compo instruction left its value in its control.
    const DescriptionDocument &document = parser.document();
    int compos = 0;
    for (int i = 0; i < document.count(); ++i) {
        const DescriptionElement &element = document.element(i);
        if (element.name != u"Compo")
            continue;
        QHash<QString, QString> attributes;
        for (const auto &a : element.attributes)
            attributes.insert(a.first, a.second);
        QObject *target = window.findChild<QObject *>(attributes.value(QStringLiteral("Name")));
        QVERIFY2(target, qPrintable(attributes.value(QStringLiteral("Name"))));
        // The comparison sees only the final state, so two Compo elements giving one property
        // different values would fail here.
        QCOMPARE(target->property(attributes.value(QStringLiteral("Info")).toLatin1().constData()).toString(),
                 attributes.value(QStringLiteral("Value")));
        ++compos;
    }
    // Without this, a description holding no Compo element would pass with nothing compared.
    QVERIFY(compos > 0);
}

QTEST_MAIN(TestShippedDescription)
#include "tst_shippeddescription.moc"
