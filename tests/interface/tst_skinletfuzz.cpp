// Random descriptions and random metafiles: applying them must neither crash
// nor hang, and a description that does not parse must change nothing.
// The seed and the number of rounds can be changed through
// LEXISCAN_FUZZ_SEED and LEXISCAN_FUZZ_ROUNDS to search longer by hand.

#include "parserinterface.h"
#include "metafileconversion.h"
#include "pictureloader.h"
#include "testhost.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// Each round starts from one of these two well-formed descriptions, so that a few small changes
// still leave much of the markup intact. The first uses plain elements and a Windows-1252
// declaration. The second reaches the same reader through DTD entities, a namespace prefix, single
// quotes, character references and a CDATA section.
const char *const kSeeds[] = {
    R"(<?xml version="1.0" encoding="windows-1252"?>
<Interface>
  <Compo Name="lbTitre" Info="Caption" Value="Bonjour &amp; adieu"/>
  <Compo Name="lbTitre" Info="Color" Value="clBtnFace"/>
  <Compo Name="lbTitre" Info="Anchors" Value="[akLeft, akBottom]"/>
  <Compo Name="lbTitre" Info="Align" Value="alClient"/>
  <Compo Name="lbTitre" Info="Visible" Value="False"/>
  <Compo Name="edNiche" Info="Tag" Value="$7F"/>
  <groupe><Compo Name="btSave" Info="Hint" Value="Sauver"/></groupe>
  <Image Name="imgLogo" Fichier="logo.png"/>
  <Image Name="imgLogo" Fichier="logo.ico"/>
  <Glyph Name="btSave" Fichier="glyph.bmp" NumGlyphs="2"/>
  <ImgLstToCompo Name="ImageGR" Fichier="glyph.bmp" ToCompo="tsListe"/>
</Interface>)",
    R"(<!DOCTYPE r [<!ENTITY n "lbTitre"><!ENTITY v "&#233;t&#233;">]>
<r><ui:Compo xmlns:ui="urn:x" Name="&n;" Info="caption" Value="&v;">  </ui:Compo>
<Compo Name='tsDico' Info='ImageIndex' Value='0x3'/><![CDATA[texte]]><!-- c --></r>)",
};

// Fragments that random bytes would seldom form: opening and closing halves of markup, attribute
// pieces that end inside a quote, an entity that refers to itself, byte order marks, and numbers
// at the edge of 32 bits. For example, -2147483648 is the smallest int, and 4294967296 is one more
// than the largest unsigned value.
const char *const kTokens[] = {
    "<",
    ">",
    "/>",
    "</",
    "=",
    "\"",
    "'",
    "&",
    ";",
    "&amp;",
    "&#",
    "&#x",
    "<!ENTITY a \"&a;\">",
    "<![CDATA[",
    "]]>",
    "<!--",
    "-->",
    "<?xml",
    "?>",
    "Compo",
    "Image",
    "Glyph",
    "ImgLstToCompo",
    " Name=\"lbTitre\"",
    " Info=\"Caption\"",
    " Value=\"",
    " Fichier=\"glyph.bmp\"",
    " ToCompo=\"tsListe\"",
    " NumGlyphs=\"",
    "$",
    "0x",
    "clRed",
    "[",
    "]",
    ",",
    " ",
    "\n",
    ":",
    "\xC3\xA9",
    "\xFF\xFE",
    "\xEF\xBB\xBF",
    "<g>",
    "</g>",
    "square.wmf",
    "square.emf",
    "logo.png",
    "-2147483648",
    "4294967296",
};

// Applies its operations one after the other to its own copy, so a later one works on what an
// earlier one left. All choices come from the generator passed in, which makes a run repeatable
// from its seed.
QByteArray mutate(QByteArray bytes, QRandomGenerator &random)
{
    // bounded(3) gives 0 to 2, hence one to three operations.
    const int operations = 1 + int(random.bounded(3));
    for (int i = 0; i < operations; ++i) {
        // The position is picked again for each operation because the size changes. bounded()
        // excludes its limit, so the position is a valid index unless the array is empty, which an
        // earlier truncation at 0 can cause.
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(random.bounded(quint32(bytes.size())));
        // The case labels set the odds out of ten: one byte flip, four token insertions, two
        // deletions, two repetitions and one truncation.
        switch (random.bounded(10)) {
        case 0: // flip a byte
            if (!bytes.isEmpty())
                bytes[at] = char(random.bounded(256));
            break;
        case 1:
        case 2:
        case 3:
        case 4: // insert a token
            bytes.insert(at, kTokens[random.bounded(quint32(std::size(kTokens)))]);
            break;
        case 5:
        case 6: // delete a run
            // Removes 0 to 15 bytes; remove() stops at the end of the array when fewer are left.
            bytes.remove(at, qsizetype(random.bounded(16)));
            break;
        case 7:
        case 8: { // repeat a run
            // A run of at most 63 bytes repeated at most 20 times adds no more than 1260 bytes,
            // which keeps the input small even after three operations.
            const QByteArray run = bytes.mid(at, qsizetype(random.bounded(64)));
            bytes.insert(at, run.repeated(1 + int(random.bounded(20))));
            break;
        }
        default: // truncate
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

// Puts the watched properties into one string, so that a single comparison tells whether a
// description touched the window. Only the values listed here take part; the glyph is represented
// by its width.
QString snapshot(const TestWindow &w)
{
    return QStringList{w.label->m_caption,
                       w.label->m_hint,
                       QString::number(w.label->m_color),
                       QString::number(w.label->m_tag),
                       QString::number(w.nested->m_tag),
                       QString::number(w.imageList->Count()),
                       QString::number(w.pageListe->m_imageIndex),
                       QString::number(w.button->m_numGlyphs),
                       QString::number(w.button->m_glyph.width())}
        .join(u'|');
}

// An unset, empty, negative or non-numeric variable gives the fallback. Zero is a valid number and
// is returned as such, which makes a loop that uses it run no rounds.
quint32 setting(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// A file that cannot be opened gives an empty array, which randomMetafiles() checks for before it
// picks positions in the data.
QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls initTestCase() first; it prepares the working folder, the pictures and the seed
// that both random tests rely on.
class TestFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomDescriptions();
    void randomMetafiles();

private:
    // Lives as long as the test object, because the current directory points into it until the
    // last test has run.
    QTemporaryDir m_dir;
    quint32 m_seed = 0;
};

void TestFuzz::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The descriptions and the tests name their files without a folder, so the current directory
    // must be the one that holds them.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    QVERIFY(glyph.save(QStringLiteral("glyph.bmp"), "BMP"));
    QVERIFY(glyph.save(QStringLiteral("logo.png"), "PNG"));
    QVERIFY(glyph.scaled(16, 16).save(QStringLiteral("logo.ico"), "ICO"));
    // The build's metafile helper (the plug-in finds its own beside it).
    MetafileConversion::setHelperPath(QStringLiteral(SKINLET_METAFILE_HELPER));
    const QString fixtures = QStringLiteral(LEXISCAN_SOURCE_DIR "/tests/interface/fixtures/");
    // QFile::copy() refuses to overwrite an existing file; the new temporary folder guarantees
    // that there is none.
    QVERIFY(QFile::copy(fixtures + "square.emf", QStringLiteral("square.emf")));
    QVERIFY(QFile::copy(fixtures + "square.wmf", QStringLiteral("square.wmf")));
    m_seed = setting("LEXISCAN_FUZZ_SEED", 20261215);
    // The seed is printed so that a failing run can be repeated with the same inputs.
    qInfo("seed %u", m_seed);
}

// The changed bytes are parsed on their own first, and those that pass are written to a file and
// loaded into a window. A DescriptionError from either step counts as malformed and requires an
// unchanged snapshot; another exception type is not caught here and fails the test.
void TestFuzz::randomDescriptions()
{
    QRandomGenerator random(m_seed);
    const quint32 rounds = setting("LEXISCAN_FUZZ_ROUNDS", 4000);
    int malformed = 0;
    for (quint32 round = 0; round < rounds; ++round) {
        const QByteArray seed = kSeeds[random.bounded(quint32(std::size(kSeeds)))];
        const QByteArray bytes = mutate(seed, random);

        // A new window for each round keeps one description's changes out of the next comparison.
        TestWindow window;
        const QString before = snapshot(window);
        TParserInterface parser;
        parser.SetObj(&window);
        try {
            DescriptionDocument probe;
            probe.parseBytes(bytes); // throws when it will not parse
            QFile file(QStringLiteral("fuzz.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            // Closing writes out the buffered bytes before the parser opens the same file.
            file.close();
            parser.LoadFromFile(QStringLiteral("fuzz.xml"));
        } catch (const DescriptionError &) {
            ++malformed;
            QVERIFY2(snapshot(window) == before, bytes.constData());
        }
    }
    qInfo("%u descriptions, %d malformed", rounds, malformed);
}

// Starts from the seed plus one, so its random sequence differs from that of the descriptions. Odd
// rounds change the EMF fixture and even rounds the WMF one. With the default of 4000 the division
// gives 250 rounds; a setting below 16 gives none.
void TestFuzz::randomMetafiles()
{
    QRandomGenerator random(m_seed + 1);
    // Each metafile is converted in a child process, and a conversion that
    // loops costs the whole conversion time limit: fewer rounds here.
    const quint32 rounds = setting("LEXISCAN_FUZZ_ROUNDS", 4000) / 16;
    const QByteArray emf = readAll(QStringLiteral("square.emf"));
    const QByteArray wmf = readAll(QStringLiteral("square.wmf"));
    QVERIFY(!emf.isEmpty() && !wmf.isEmpty());
    // LEXISCAN_FUZZ_DUMP names a folder where each input is written before
    // it is decoded, to keep the one that crashes or hangs.
    const bool dump = qEnvironmentVariableIsSet("LEXISCAN_FUZZ_DUMP");
    int drawn = 0;
    for (quint32 round = 0; round < rounds; ++round) {
        QByteArray bytes = round % 2 ? emf : wmf;
        // Inserted records of random kind and size, then overwritten bytes
        // and 32-bit fields (sizes, counts, offsets).
        for (int i = 0, n = int(random.bounded(3)); i < n; ++i) {
            // The size is 8 to 36 bytes in steps of four, so an inserted record does not shift the
            // 32-bit alignment of what follows.
            QByteArray record(8 + 4 * qsizetype(random.bounded(8)), '\0');
            for (qsizetype j = 0; j < record.size(); ++j)
                record[j] = char(random.bounded(256));
            // The upper limit is excluded, so the kind is 1 to 122. It overwrites the first four
            // random bytes of the record.
            const quint32 type = random.bounded(1u, 123u);
            std::memcpy(record.data(), &type, 4);
            const qsizetype at = round % 2 ? 88 : 40; // after the header
            // insert() would first extend the array if the position lay past its end; the minimum
            // appends instead.
            bytes.insert(qMin(at, bytes.size()), record);
        }
        for (int i = 0, n = 1 + int(random.bounded(6)); i < n; ++i) {
            const qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
            // The write starts at the position rounded down to a multiple of four, so it ends no
            // later than the tested bound: position 10 writes bytes 8 to 11. Too close to the end,
            // a single byte is changed instead.
            if (random.bounded(2) && at + 4 <= bytes.size()) {
                // Half of the values span all 32 bits, the other half stay between 0 and 511,
                // where a size or count can look plausible.
                const quint32 value = random.bounded(2) ? random.generate() : random.bounded(0x200u);
                std::memcpy(bytes.data() + (at & ~qsizetype(3)), &value, 4);
            } else {
                bytes[at] = char(random.bounded(256));
            }
        }
        // Each round overwrites the same file, and it is closed at the end of this block, before
        // decoding starts. After a crash it therefore holds the input that caused it.
        if (dump) {
            QFile out(QStringLiteral("%1/metafile-current").arg(QString::fromLocal8Bit(qgetenv("LEXISCAN_FUZZ_DUMP"))));
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
        }
        const QImage image
            = round % 2 ? PictureLoader::renderEnhancedMetafile(bytes) : PictureLoader::renderWindowsMetafile(bytes);
        // A null image is an accepted answer to damaged data; only a drawn one has its size
        // checked and is counted.
        if (!image.isNull()) {
            ++drawn;
            QVERIFY(image.width() <= 4096 && image.height() <= 4096);
        }
    }
    qInfo("%u metafiles, %d drawn", rounds, drawn);
}

QTEST_MAIN(TestFuzz)
#include "tst_skinletfuzz.moc"
