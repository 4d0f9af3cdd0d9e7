// Descriptions applied to a small host window: each row applies one
// description to a fresh window and reads one property back.

#include "metafileconversion.h"
#include "parserinterface.h"
#include "testhost.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads one value back as text so that all rows of the table can be compared alike. An empty
// component means the window itself. Property names are matched exactly here, unlike in the
// descriptions, so a row has to give the declared spelling, such as Width and not width.
QString observe(TestWindow &window, const QString &component, const QString &property)
{
    // The image list has no Qt properties for these values; they are read from the object
    // directly.
    if (component == u"ImageGR") {
        if (property == u"Count")
            return QString::number(window.imageList->Count());
        if (property == u"LastMask")
            return window.imageList->masks.last().name();
    }
    // findChild searches all levels below the window and compares the current object name, so
    // after a rename the row has to use the new name.
    QObject *object = component.isEmpty() ? &window : window.findChild<QObject *>(component);
    if (!object)
        return QStringLiteral("<no component>");
    const QVariant value = object->property(property.toLatin1().constData());
    if (value.metaType().id() == QMetaType::QPixmap) {
        // A pixmap is reduced to its size, such as 20x10, which is enough to tell the fixture
        // pictures apart from an empty one.
        const QPixmap pixmap = value.value<QPixmap>();
        return pixmap.isNull() ? QStringLiteral("null")
                               : QStringLiteral("%1x%2").arg(pixmap.width()).arg(pixmap.height());
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    const QMetaProperty meta
        = object->metaObject()->property(object->metaObject()->indexOfProperty(property.toLatin1().constData()));
    // True for enumerations and for flag sets: alClient is reported as 5, and akLeft with akBottom
    // as 9.
    if (meta.isEnumType())
        return QString::number(value.toInt());
    return value.toString();
}

// QVERIFY returns from this helper alone; the calling test is marked as failed but goes on.
// Opening for writing empties an existing file, so rows can reuse one name, and the file is
// flushed and closed when the function returns.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The test windows and parsers are made anew in each test, while the files in m_dir, which is also
// the current folder, stay for the whole run.
class TestParserInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void apply_data();
    void apply();
    void encodings_data();
    void encodings();
    void malformedAppliesNothing_data();
    void malformedAppliesNothing();
    void oversizedDescriptionIsRefusedUnread();
    void missingFileAndEmptyTextDoNothing();
    void withoutHostNothingChanges();
    void applyingTwiceAddsImagesTwice();
    void setObjAddressesAnotherHost();
    void monochromeBitmapMasksWhite();
    void nestingIsAppliedUpToTheLimit_data();
    void nestingIsAppliedUpToTheLimit();

private:
    QTemporaryDir m_dir;
};

void TestParserInterface::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Descriptions name their files without a folder, so the current folder decides what glyph.bmp
    // refers to.
    QVERIFY(QDir::setCurrent(m_dir.path()));

    // A two-glyph bitmap whose bottom-left pixel is magenta.
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    // Row 15 is the last of 16, so this is the bottom-left pixel. The rest is blue, which lets a
    // mask colour taken from elsewhere be noticed.
    glyph.setPixel(0, 15, qRgb(255, 0, 255));
    QVERIFY(glyph.save(QStringLiteral("glyph.bmp"), "BMP"));
    // The same bytes under a name that does not tell the format.
    QVERIFY(QFile::copy(QStringLiteral("glyph.bmp"), QStringLiteral("glyph.dat")));

    QImage logo(20, 10, QImage::Format_ARGB32);
    logo.fill(Qt::darkGreen);
    QVERIFY(logo.save(QStringLiteral("logo.png"), "PNG"));
    // A second file of its own where file names are case-sensitive, so the row with the upper-case
    // extension has something to open.
    QVERIFY(logo.save(QStringLiteral("LOGO.PNG"), "PNG"));
    QVERIFY(logo.save(QStringLiteral("logo.bmp"), "BMP"));
    // A valid PNG, so that a row which refuses it as a glyph does so because of the format and not
    // because of damaged data.
    QVERIFY(logo.save(QStringLiteral("glyph.png"), "PNG"));
    // Holds valid PNG data as well; only the extension is unusual.
    QVERIFY(logo.save(QStringLiteral("logo.txt"), "PNG"));
    QVERIFY(logo.scaled(16, 16).save(QStringLiteral("logo.ico"), "ICO"));
    writeFile(QStringLiteral("broken.png"), "not a picture");

    // The build's metafile helper (the plug-in finds its own beside it).
    MetafileConversion::setHelperPath(QStringLiteral(SKINLET_METAFILE_HELPER));
    const QString metafiles = QStringLiteral(LEXISCAN_SOURCE_DIR "/tests/interface/fixtures/");
    QVERIFY(QFile::copy(metafiles + "square.emf", QStringLiteral("square.emf")));
    // Stored with an upper-case extension, so that this decoder too is chosen without regard to
    // case.
    QVERIFY(QFile::copy(metafiles + "square.wmf", QStringLiteral("square.WMF")));
    // Found by the random-input test: a corrupt bitmap record on which the
    // metafile decoder loops for ever.
    QVERIFY(QFile::copy(metafiles + "damaged.wmf", QStringLiteral("damaged.wmf")));
}

// Each row gives a description, the component and property to read afterwards, and the expected
// text. Rows that expect a refusal name the design value set in testhost.h, such as "design" for
// Caption.
void TestParserInterface::apply_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");

    // The value goes into the markup as it stands, without escaping, so a row that needs an
    // ampersand writes &amp; itself. Passing the three parts in one arg call keeps a percent sign
    // in one of them from being taken for a marker.
    auto compo = [](const char *name, const char *info, const char *value) {
        return QStringLiteral("<Compo Name=\"%1\" Info=\"%2\" Value=\"%3\"/>")
            .arg(QLatin1StringView(name), QLatin1StringView(info), QLatin1StringView(value));
    };
    auto row = [](const char *rowName, const QString &description, const char *component, const char *property,
                  const char *expected) {
        QTest::newRow(rowName) << description << QString::fromLatin1(component) << QString::fromLatin1(property)
                               << QString::fromUtf8(expected);
    };
    // Tag starts at 0, so a row expecting 0 shows that the text did not store another number.
    auto tag = [&](const char *rowName, const char *value, const char *expected) {
        row(rowName, compo("lbTitre", "Tag", value), "lbTitre", "Tag", expected);
    };

    // Finding components and properties.
    row("text property", compo("lbTitre", "Caption", "Bonjour"), "lbTitre", "Caption", "Bonjour");
    // The element name must be written Compo, but attribute names, component names and property
    // names are matched without regard to case.
    row("names in any case", "<Compo NAME=\"LBTITRE\" info=\"caption\" vALUE=\"x\"/>", "lbTitre", "Caption", "x");
    row("inherited property", compo("btSave", "Hint", "Sauve"), "btSave", "Hint", "Sauve");
    // The text matches the read-only width of the base class letter for letter, and yet the
    // writable Width of the subclass has to win.
    row("subclass property over base one", compo("lbTitre", "width", "120"), "lbTitre", "Width", "120");
    row("subclass property in any case", compo("lbTitre", "WIDTH", "120"), "lbTitre", "Width", "120");
    // The second element finds the label by the name the first one has just given it, so names
    // have to be looked up at the moment each instruction is carried out.
    row("component renamed by an earlier element",
        "<r>" + compo("lbTitre", "objectName", "lbNouveau") + compo("LBNOUVEAU", "Caption", "x") + "</r>", "lbNouveau",
        "Caption", "x");
    // After the rename no component answers to lbTitre, so the second element changes nothing.
    row("old name after a rename",
        "<r>" + compo("lbTitre", "objectName", "lbNouveau") + compo("lbTitre", "Caption", "x") + "</r>", "lbNouveau",
        "Caption", "design");
    row("component at depth", compo("edNiche", "Caption", "n"), "edNiche", "Caption", "n");
    // The empty component makes observe read the window's own Caption, which must stay as it was.
    row("host not addressable", compo("PendForm", "Caption", "x"), "", "Caption", "design");
    row("unknown component", compo("lbNulle", "Caption", "x"), "lbTitre", "Caption", "design");
    // The whole of Info is taken as a property name; a path through a dot is not followed.
    row("dotted info", compo("lbTitre", "Caption.Text", "x"), "lbTitre", "Caption", "design");
    row("read-only property", compo("lbTitre", "Serial", "3"), "lbTitre", "Serial", "7");
    // Ratio can be written through Qt, but a floating-point property is not a kind the
    // descriptions can set, so 1.5 remains.
    row("floating point stores nothing", compo("lbTitre", "Ratio", "2.5"), "lbTitre", "Ratio", "1.5");
    // A failing instruction is skipped and does not stop the elements after it.
    row("error then next element",
        "<r>" + compo("lbTitre", "Nope", "x") + compo("lbTitre", "Caption", "suite") + "</r>", "lbTitre", "Caption",
        "suite");
    // The outer element names a component that does not exist; its child is carried out all the
    // same.
    row("children of a failing instruction",
        "<Compo Name=\"lbNulle\" Info=\"Caption\" Value=\"x\">" + compo("lbTitre", "Caption", "enfant") + "</Compo>",
        "lbTitre", "Caption", "enfant");
    row("references in values", compo("lbTitre", "Caption", "a &amp; b &#233; &lt;"), "lbTitre", "Caption",
        "a & b é <");
    row("single quotes", "<Compo Name='lbTitre' Info='Caption' Value='un \"mot\"'/>", "lbTitre", "Caption",
        "un \"mot\"");
    // Both attributes match Value when case is ignored, and the first one in the text counts.
    row("first of two attributes", "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"a\" VALUE=\"b\"/>", "lbTitre",
        "Caption", "a");
    // A missing Value acts like an empty one, so the design caption is erased and not kept.
    row("missing value empties text", "<Compo Name=\"lbTitre\" Info=\"Caption\"/>", "lbTitre", "Caption", "");

    // Which elements are instructions.
    row("root is an instruction", compo("lbTitre", "Caption", "r"), "lbTitre", "Caption", "r");
    // Here the case of the element name matters: compo is no instruction, though its children are
    // still visited, as the next row shows.
    row("lower-case element groups only",
        "<compo Name=\"lbTitre\" Info=\"Caption\" Value=\"no\">" + compo("lbTitre", "Hint", "yes") + "</compo>",
        "lbTitre", "Caption", "design");
    row("child of lower-case element applied",
        "<compo Name=\"lbTitre\" Info=\"Caption\" Value=\"no\">" + compo("lbTitre", "Hint", "yes") + "</compo>",
        "lbTitre", "Hint", "yes");
    // Text inside the element keeps it from being applied; white space alone, as in the next row,
    // does not.
    row("text between tags", "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\">texte</Compo>", "lbTitre", "Caption",
        "design");
    row("white space between tags", "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\">\n  \t</Compo>", "lbTitre",
        "Caption", "x");
    row("instruction inside instruction",
        "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"a\">" + compo("lbTitre", "Hint", "b") + "</Compo>", "lbTitre",
        "Caption", "a");
    row("namespace prefix", "<ui:Compo xmlns:ui=\"urn:ui\" Name=\"lbTitre\" Info=\"Caption\" Value=\"p\"/>", "lbTitre",
        "Caption", "p");
    // A prefix without a declaration is accepted too, so the reader cannot be a strictly
    // namespace-checking one.
    row("undeclared prefix", "<ui:Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"p\"/>", "lbTitre", "Caption", "p");
    row("later element wins", "<r>" + compo("lbTitre", "Caption", "1") + compo("lbTitre", "Caption", "2") + "</r>",
        "lbTitre", "Caption", "2");
    // The same instruction works when the named file is absent and does nothing when it is
    // present, as these two rows show.
    row("Compo with an existing Fichier",
        "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\" Fichier=\"glyph.bmp\"/>", "lbTitre", "Caption", "design");
    row("Compo with a missing Fichier", "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\" Fichier=\"absent.bmp\"/>",
        "lbTitre", "Caption", "x");

    // Integers.
    tag("decimal", "42", "42");
    // Spaces are accepted before the number but not after it; compare the row with the trailing
    // space.
    tag("leading spaces", "  42", "42");
    tag("minus sign", "-42", "-42");
    tag("plus sign", "+42", "42");
    tag("dollar prefix", "$1F", "31");
    tag("x prefix", "x1f", "31");
    tag("0x prefix", "0X1F", "31");
    // The sign stands before the prefix: minus hexadecimal 10 is -16.
    tag("signed hexadecimal", "-$10", "-16");
    tag("largest", "2147483647", "2147483647");
    tag("smallest", "-2147483648", "-2147483648");
    // Hexadecimal may use all 32 bits, and the pattern is stored as a signed number: all bits set
    // gives -1.
    tag("32-bit hexadecimal", "$FFFFFFFF", "-1");
    // One more than the largest signed 32-bit number. It is refused and neither wraps round nor
    // stops at the limit.
    tag("too large", "2147483648", "0");
    tag("too large hexadecimal", "$100000000", "0");
    tag("digits then letters", "42abc", "0");
    tag("trailing space", "42 ", "0");
    tag("prefix alone", "$", "0");
    tag("empty", "", "0");
    // Without a prefix the text is read as decimal, where F is no digit.
    tag("hexadecimal digit without prefix", "1F", "0");

    // Colours.
    auto colour = [&](const char *rowName, const char *info, const char *value, const char *expected) {
        // observe needs the declared spelling, so an Info such as cOLOR is read back under Color;
        // other names are used as given.
        row(rowName, compo("lbTitre", info, value), "lbTitre", QByteArray(info).toLower() == "color" ? "Color" : info,
            expected);
    };
    // Red sits in the lowest byte: clRed is 0000FF hexadecimal, 255, and clBlue is FF0000,
    // 16711680.
    colour("colour identifier", "Color", "clRed", "255");
    colour("colour identifier any case", "Color", "CLBLUE", "16711680");
    colour("info COLOR any case", "cOLOR", "clYellow", "65535");
    // FF00000F hexadecimal read as a signed number: 15 - 16777216 = -16777201.
    colour("system colour", "Color", "clBtnFace", "-16777201");
    colour("clNone", "Color", "clNone", "536870911");
    colour("clDefault", "Color", "clDefault", "536870912");
    colour("clSkyBlue", "Color", "clSkyBlue", "15780518");
    colour("colour number", "Color", "$0000FF00", "65280");
    colour("colour decimal", "Color", "12", "12");
    // The design colour, 00FABC85 hexadecimal, is left in place.
    colour("unknown colour identifier", "Color", "clBogus", "16432261");
    colour("other colour property takes numbers", "BorderColor", "255", "255");
    // Colour identifiers are understood for the property Color alone; BorderColor is treated as a
    // plain integer and keeps its 0.
    colour("other colour property refuses identifiers", "BorderColor", "clRed", "0");

    // Booleans and enumerations.
    row("boolean False", compo("lbTitre", "Visible", "False"), "lbTitre", "Visible", "false");
    row("boolean any case", compo("lbTitre", "Visible", "fALSE"), "lbTitre", "Visible", "false");
    // Visible starts as true, so it is switched off first; otherwise the row would pass without
    // the second element doing anything.
    row("boolean True", "<r>" + compo("lbTitre", "Visible", "false") + compo("lbTitre", "Visible", "TRUE") + "</r>",
        "lbTitre", "Visible", "true");
    // Visible is false when the 1 arrives; had the number been accepted it would read true.
    row("boolean refuses numbers",
        "<r>" + compo("lbTitre", "Visible", "False") + compo("lbTitre", "Visible", "1") + "</r>", "lbTitre", "Visible",
        "false");
    row("enumeration identifier", compo("lbTitre", "Align", "alClient"), "lbTitre", "Align", "5");
    row("enumeration any case", compo("lbTitre", "align", "ALRIGHT"), "lbTitre", "Align", "4");
    // 5 is the value of alClient, but an enumeration is set by identifier, so alNone, 0, remains.
    row("enumeration refuses numbers", compo("lbTitre", "Align", "5"), "lbTitre", "Align", "0");
    row("unknown enumeration identifier", compo("lbTitre", "Align", "alNowhere"), "lbTitre", "Align", "0");

    // Sets (design value: akLeft + akTop = 3).
    auto set = [&](const char *rowName, const char *value, const char *expected) {
        // The expected number is the sum of the members: akLeft 1 and akBottom 8 give 9. An empty
        // set stores 0, while one unknown member refuses the whole set, so the design value 3
        // stays and not 1 for akLeft alone.
        row(rowName, compo("lbTitre", "Anchors", value), "lbTitre", "Anchors", expected);
    };
    set("set in brackets", "[akLeft,akBottom]", "9");
    set("set without brackets", "akLeft,akBottom", "9");
    set("set with spaces", "akLeft akBottom", "9");
    set("set with commas and spaces", "[ akLeft , ,akBottom ]", "9");
    set("set any case", "AKRIGHT", "4");
    set("empty brackets", "[]", "0");
    set("empty set", "", "0");
    set("unknown set member", "akLeft,akNowhere", "3");

    // Pictures.
    auto image = [&](const char *rowName, const char *file, const char *expected) {
        // Gives the size of the picture that arrived, or null when the control was left without
        // one.
        row(rowName, QStringLiteral("<Image Name=\"imgLogo\" Fichier=\"%1\"/>").arg(QLatin1StringView(file)), "imgLogo",
            "Picture", expected);
    };
    image("png picture", "logo.png", "20x10");
    image("extension in upper case", "LOGO.PNG", "20x10");
    image("bitmap picture", "logo.bmp", "20x10");
    image("icon picture", "logo.ico", "16x16");
    image("enhanced metafile", "square.emf", "40x20");
    image("windows metafile", "square.WMF", "40x20");
    // The helper has to be stopped for this row to end at all, so it takes longer than its
    // neighbours.
    image("decoder that never ends", "damaged.wmf", "null");
    // The file holds a valid PNG: the extension decides whether a picture is loaded, not the
    // content.
    image("unknown extension", "logo.txt", "null");
    image("undecodable picture", "broken.png", "null");
    image("missing picture", "absent.png", "null");
    // A label has no Picture property. The element after it still takes effect, which is the sign
    // that nothing was broken off.
    row("picture into a control without one",
        "<r><Image Name=\"lbTitre\" Fichier=\"logo.png\"/>" + compo("lbTitre", "Caption", "suite") + "</r>", "lbTitre",
        "Caption", "suite");

    // Glyphs.
    row("glyph loaded", "<Glyph Name=\"btSave\" Fichier=\"glyph.bmp\" NumGlyphs=\"2\"/>", "btSave", "Glyph", "32x16");
    row("glyph count stored", "<Glyph Name=\"btSave\" Fichier=\"glyph.bmp\" NumGlyphs=\"2\"/>", "btSave", "NumGlyphs",
        "2");
    // A glyph is read as a bitmap whatever its name, the opposite of the rule for pictures above.
    row("glyph bitmap whatever the extension", "<Glyph Name=\"btSave\" Fichier=\"glyph.dat\"/>", "btSave", "Glyph",
        "32x16");
    // NumGlyphs is stored even though the picture cannot be used; the next row shows that the
    // glyph itself stayed empty.
    row("glyph count kept when bitmap fails", "<Glyph Name=\"btSave\" Fichier=\"glyph.png\" NumGlyphs=\"2\"/>",
        "btSave", "NumGlyphs", "2");
    row("glyph not loaded from png", "<Glyph Name=\"btSave\" Fichier=\"glyph.png\" NumGlyphs=\"2\"/>", "btSave",
        "Glyph", "null");
    // glyph.bmp is a good file, so the count must be checked before the bitmap is set: a bad count
    // ends the instruction.
    row("bad glyph count stops", "<Glyph Name=\"btSave\" Fichier=\"glyph.bmp\" NumGlyphs=\"deux\"/>", "btSave", "Glyph",
        "null");
    row("glyph into a control without one", "<Glyph Name=\"imgLogo\" Fichier=\"glyph.bmp\" NumGlyphs=\"2\"/>",
        "imgLogo", "Picture", "null");

    // Image lists.
    const char *toListe = "<ImgLstToCompo Name=\"ImageGR\" Fichier=\"glyph.bmp\" ToCompo=\"tsListe\"/>";
    // The window's image list starts with three entries, indices 0 to 2, so the first one added
    // gets 3.
    row("image index after the three markers", toListe, "tsListe", "ImageIndex", "3");
    row("image appended", toListe, "ImageGR", "Count", "4");
    // The magenta pixel that initTestCase put in the lower left corner, as QColor::name() writes
    // it.
    row("mask from bottom-left pixel", toListe, "ImageGR", "LastMask", "#ff00ff");
    // The image is added before the target is looked for, and it is not taken out again when the
    // target does not exist.
    row("image kept without target", "<ImgLstToCompo Name=\"ImageGR\" Fichier=\"glyph.bmp\" ToCompo=\"tsNulle\"/>",
        "ImageGR", "Count", "4");
    row("image list that is not one", "<ImgLstToCompo Name=\"lbTitre\" Fichier=\"glyph.bmp\" ToCompo=\"tsListe\"/>",
        "tsListe", "ImageIndex", "-1");
    // The file is a PNG, so nothing is added and the count stays at the three markers.
    row("image list from a non-bitmap", "<ImgLstToCompo Name=\"ImageGR\" Fichier=\"glyph.png\" ToCompo=\"tsListe\"/>",
        "ImageGR", "Count", "3");
}

// SetObj comes before the load because the parser applies a description to the host it has at that
// moment. Both objects are new for every row, so no row sees what an earlier one changed.
void TestParserInterface::apply()
{
    QFETCH(QString, description);
    QFETCH(QString, component);
    QFETCH(QString, property);
    QFETCH(QString, expected);

    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    parser.LoadFromString(description);
    QCOMPARE(observe(window, component, property), expected);
}

// Each row is a complete file as bytes. The tests go through LoadFromFile, since a QString passed
// to LoadFromString is already decoded.
void TestParserInterface::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    const QByteArray tail = "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"";
    const QByteArray end = "\"/>";
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF" + tail + "\xC3\xA9t\xC3\xA9" + end) << QStringLiteral("été");
    // Read as windows-1252, the bytes C3 A9 would give two characters; the single é shows that the
    // mark was followed.
    QTest::newRow("UTF-8 mark beats declaration")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + tail + "\xC3\xA9" + end)
        << QStringLiteral("é");
    const QString utf16 = QString::fromUtf8(tail) + QStringLiteral("c\u0153ur") + QString::fromUtf8(end);
    // The units are copied in the byte order of the machine, so the mark FF FE fits on
    // little-endian machines. Two bytes are copied for each unit.
    QTest::newRow("UTF-16LE byte-order mark")
        << (QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2))
        << QStringLiteral("c\u0153ur");
    // Byte A4 is the euro sign in ISO-8859-15 and the general currency sign in ISO-8859-1, so it
    // tells the two apart.
    QTest::newRow("declared ISO-8859-15")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + tail + "\xA4" + end) << QStringLiteral("€");
    QTest::newRow("declared UTF-8 without mark")
        << QByteArray("<?xml version='1.0' encoding='UTF-8'?>" + tail + "\xC3\xA0" + end) << QStringLiteral("à");
    // Byte 80 is the euro sign in Windows-1252 and a control character in ISO-8859-1; E9 is é in
    // both.
    QTest::newRow("no declaration reads Windows-1252") << QByteArray(tail + "\x80 \xE9" + end) << QStringLiteral("€ é");
    QTest::newRow("declaration without encoding reads Windows-1252")
        << QByteArray("<?xml version=\"1.0\"?>" + tail + "\x9C" + end) << QStringLiteral("\u0153");
    QTest::newRow("comment and doctype with an entity") << QByteArray(
        "<?xml version=\"1.0\"?><!-- rien --><!DOCTYPE r [<!ENTITY nom \"Lexi\">]><r>" + tail + "&nom;" + end + "</r>")
                                                        << QStringLiteral("Lexi");
}

void TestParserInterface::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    writeFile(QStringLiteral("encoded.xml"), bytes);
    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    parser.LoadFromFile(QStringLiteral("encoded.xml"));
    QCOMPARE(window.label->m_caption, expected);
}

void TestParserInterface::malformedAppliesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason"); // in French, whatever the reader says

    // Stands before the error in most rows, so a parser that applied elements while still reading
    // would change the caption and be caught.
    const QByteArray good = "<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\"/>";
    // An empty "where" asks for no position: contains() is true for an empty text, so that check
    // passes.
    QTest::newRow("unclosed root") << QByteArray("<r>\n" + good + "\n") << QString()
                                   << QStringLiteral("fin prématurée du document");
    QTest::newRow("mismatched tag") << QByteArray("<r>\n" + good + "\n</s>") << QStringLiteral("ligne 3")
                                    << QStringLiteral("la balise de fin ne correspond pas à la balise ouvrante");
    QTest::newRow("unquoted attribute") << QByteArray("<r>" + good + "\n  <Compo Name=x/></r>")
                                        << QStringLiteral("ligne 2") << QStringLiteral("trouvé là où");
    QTest::newRow("two roots") << QByteArray(good + good) << QStringLiteral("ligne 1")
                               << QStringLiteral("contenu en trop à la fin du document");
    QTest::newRow("same attribute twice")
        << QByteArray("<r>" + good + "<Compo Name=\"a\" Name=\"b\"/></r>") << QStringLiteral("ligne 1")
        << QStringLiteral("l'attribut « Name » est donné deux fois");
    QTest::newRow("undeclared entity") << QByteArray("<r>" + good + "<Compo Value=\"&bad;\"/></r>") << QString()
                                       << QStringLiteral("l'entité « bad » n'est pas déclarée");
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-nothing\"?>" + good)
                                      << QStringLiteral("x-nothing") << QStringLiteral("Encodage inconnu");
    QTest::newRow("white space only") << QByteArray("  \n ") << QString()
                                      << QStringLiteral("fin prématurée du document");
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a0 \"hahahahahahahahahaha\">";
    // Each entity refers ten times to the one before. a0 has 20 characters, a1 has 200, and a9
    // would have 20 x 10^9, so expansion has to stop long before the end.
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">")
                      .arg(i)
                      .arg(i - 1)
                      .toLatin1();
    QTest::newRow("entity expansion beyond the limit")
        << QByteArray(laughs + "]><r>" + good + "<Compo Name=\"lbTitre\" Info=\"Hint\" Value=\"&a9;\"/></r>")
        << QString() << QStringLiteral("une entité donne plus de caractères que la limite permise");
}

void TestParserInterface::malformedAppliesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, where);
    QFETCH(QString, reason);

    writeFile(QStringLiteral("malformed.xml"), bytes);
    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    // Stays empty if nothing is thrown, which the first check below reports as a failure.
    QString error;
    try {
        parser.LoadFromFile(QStringLiteral("malformed.xml"));
    } catch (const DescriptionError &e) {
        error = e.text();
    }
    QVERIFY2(!error.isEmpty(), "no error reported");
    QVERIFY2(error.contains(where), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Pieces of the XML reader's English messages; finding one means that a message was passed on
    // without being translated.
    for (const char *english : {"Expected", "Unexpected", "Premature", "Invalid", "but got", "not declared", "tag"})
        QVERIFY2(!error.contains(QLatin1String(english)), qPrintable(error));
    // A description is applied whole or not at all: the valid element ahead of the error must have
    // left no trace.
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
    QCOMPARE(window.label->m_hint, QString());
}

void TestParserInterface::oversizedDescriptionIsRefusedUnread()
{
    // A sparse file of 9 MB: refusing it must not read it.
    QFile file(QStringLiteral("huge.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\"/>");
    // Extends the file to 9 MB without writing the rest. The text at its start is a valid
    // instruction, so the caption would change if the file were read up to there and applied.
    QVERIFY(file.resize(9 * 1024 * 1024));
    file.close();
    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    QString error;
    try {
        parser.LoadFromFile(QStringLiteral("huge.xml"));
    } catch (const DescriptionError &e) {
        error = e.text();
    }
    // The sizes in the message have one decimal and a French comma; the limit it names is 8 MB.
    QCOMPARE(error,
             QStringLiteral("La description d'interface « huge.xml » est trop grande (9,0 Mo, au plus 8,0 Mo) : "
                            "elle n'est pas appliquée."));
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
}

// These four calls are expected to return quietly: an exception would leave the test function and
// fail it.
void TestParserInterface::missingFileAndEmptyTextDoNothing()
{
    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    parser.LoadFromFile(QStringLiteral("absent.xml"));
    parser.LoadFromFile(QString());
    parser.LoadFromFile(m_dir.path()); // a folder is not a description file
    parser.LoadFromString(QString());
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
}

void TestParserInterface::withoutHostNothingChanges()
{
    TestWindow window;
    TParserInterface parser;
    // SetObj has not been called, so the parser knows no window. The description names components
    // that do exist in this one, and they must stay untouched.
    parser.LoadFromString(
        QStringLiteral("<r><Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"x\"/>"
                       "<ImgLstToCompo Name=\"ImageGR\" Fichier=\"glyph.bmp\" ToCompo=\"tsListe\"/></r>"));
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
    QCOMPARE(window.imageList->Count(), 3);
}

void TestParserInterface::applyingTwiceAddsImagesTwice()
{
    TestWindow window;
    QFile::remove(QStringLiteral("twice.xml"));
    writeFile(QStringLiteral("twice.xml"),
              "<r><ImgLstToCompo Name=\"ImageGR\" Fichier=\"glyph.bmp\" ToCompo=\"tsListe\"/>"
              "<ImgLstToCompo Name=\"ImageGR\" Fichier=\"logo.bmp\" ToCompo=\"tsDico\"/></r>");
    TParserInterface parser;
    parser.SetObj(&window);
    parser.LoadFromFile(QStringLiteral("twice.xml"));
    parser.LoadFromFile(QStringLiteral("twice.xml"));
    // Three markers and two images from each of the two loads make 7. The first load gives indices
    // 3 and 4, the second 5 and 6, and the pages end up with the later ones.
    QCOMPARE(window.imageList->Count(), 7);
    QCOMPARE(window.pageListe->m_imageIndex, 5);
    QCOMPARE(window.pageDico->m_imageIndex, 6);
    // Index 5 is the second copy of glyph.bmp; the 20x10 logo would show that the order had been
    // lost.
    QCOMPARE(window.imageList->images.at(5).size(), QSize(32, 16));
}

// The second load reaches the new host alone: the first window keeps "un", so the parser holds one
// host at a time.
void TestParserInterface::setObjAddressesAnotherHost()
{
    TestWindow first;
    TestWindow second;
    TParserInterface parser;
    parser.SetObj(&first);
    parser.LoadFromString(QStringLiteral("<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"un\"/>"));
    parser.SetObj(&second);
    parser.LoadFromString(QStringLiteral("<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"deux\"/>"));
    QCOMPARE(first.label->m_caption, QStringLiteral("un"));
    QCOMPARE(second.label->m_caption, QStringLiteral("deux"));
}

void TestParserInterface::monochromeBitmapMasksWhite()
{
    // 16 x 16, one bit per pixel, black bottom-left pixel.
    QImage mono(16, 16, QImage::Format_Mono);
    // Index 0 is black, and filling with 0 makes the whole image black, its bottom-left pixel
    // included.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    QVERIFY(mono.save(QStringLiteral("mono.bmp"), "BMP"));
    // Confirms that the file was really saved with one bit per pixel, without which the test would
    // not reach the case it is about.
    QCOMPARE(QImage(QStringLiteral("mono.bmp")).depth(), 1);

    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    parser.LoadFromString(QStringLiteral("<ImgLstToCompo Name=\"ImageGR\" Fichier=\"mono.bmp\" ToCompo=\"tsDico\"/>"));
    QCOMPARE(window.imageList->Count(), 4);
    // Taken from the bottom-left pixel the mask would be black; a one-bit bitmap gets white
    // instead.
    QCOMPARE(window.imageList->masks.last(), QColor(Qt::white));
    QCOMPARE(window.pageDico->m_imageIndex, 3);
}

void TestParserInterface::nestingIsAppliedUpToTheLimit_data()
{
    QTest::addColumn<int>("depth"); // of the Compo element
    QTest::addColumn<QString>("error");
    // The Compo element counts as a level itself: depth 1000 means 999 enclosing elements, and
    // this is the deepest that is still applied.
    QTest::newRow("at the limit") << 1000 << QString();
    QTest::newRow("one level beyond")
        << 1001
        << "La description d'interface est imbriquée trop profondément (plus de 1000 niveaux, ligne 1) : "
           "elle n'est pas appliquée.";
    // A million levels used to be applied, keeping hundreds of megabytes.
    QTest::newRow("a million levels")
        << 1000000
        << "La description d'interface est imbriquée trop profondément (plus de 1000 niveaux, ligne 1) : "
           "elle n'est pas appliquée.";
}

void TestParserInterface::nestingIsAppliedUpToTheLimit()
{
    QFETCH(int, depth);
    QFETCH(QString, error);
    QString text;
    // One level takes seven characters, three to open and four to close, so eight for each and 100
    // for the Compo element are enough without growing.
    text.reserve(depth * 8 + 100);
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("<g>");
    text += QStringLiteral("<Compo Name=\"lbTitre\" Info=\"Caption\" Value=\"profond\"/>");
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("</g>");

    TestWindow window;
    TParserInterface parser;
    parser.SetObj(&window);
    QString raised;
    try {
        parser.LoadFromString(text);
    } catch (const DescriptionError &e) {
        raised = e.text();
    }
    QCOMPARE(raised, error);
    // A row without an expected error must have changed the caption; beyond the limit the design
    // text has to remain.
    QCOMPARE(window.label->m_caption, error.isEmpty() ? QStringLiteral("profond") : QStringLiteral("design"));
}

// QPixmap needs a GUI application, which this macro creates, unlike the guiless one.
QTEST_MAIN(TestParserInterface)
#include "tst_parserinterface.moc"
