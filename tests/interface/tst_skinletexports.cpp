// The plug-in's exported functions, called through the real library as the
// program calls them.

#include "skinlet_api.h"
#include "testhost.h"

#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Init = decltype(&::SkinletInit);
using SetObj = decltype(&::SkinletSetObj);
using Load = decltype(&::SkinletLoadFromFile);
using Exit = decltype(&::SkinletExit);
using LastError = decltype(&::SkinletLastError);

const char16_t *text(const QString &s)
{
    // The pointer refers to the string's own buffer. A temporary argument lives until the end of
    // the full expression, long enough for the call it is passed to, but the result must not be
    // stored.
    return reinterpret_cast<const char16_t *>(s.utf16());
}

QString compo(const QString &name, const QString &info, const QString &value)
{
    // Values go in unescaped, so callers must avoid quotes, ampersands and angle brackets.
    return QStringLiteral("<Compo Name=\"%1\" Info=\"%2\" Value=\"%3\"/>").arg(name, info, value);
}

} // namespace

// The tests share one loaded library and its parser state, so each test calls init itself and
// cleanup ends it.
class TestExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsApplyInCallOrder();
    void secondSetObjAddressesOtherHost();
    void missingFileAndEmptyTextChangeNothing();
    void malformedDescriptionReportsError();
    void exitThenInitStartsOver();
    void callsWithoutParserDoNothing();

private:
    QLibrary m_library{QStringLiteral(SKINLET_PATH)};
    Init m_init = nullptr;
    SetObj m_setObj = nullptr;
    Load m_loadFromFile = nullptr;
    Load m_loadFromString = nullptr;
    Exit m_exit = nullptr;
    LastError m_lastError = nullptr;
};

void TestExports::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs with
    // null function pointers.
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_init = reinterpret_cast<Init>(m_library.resolve("SkinletInit"));
    m_setObj = reinterpret_cast<SetObj>(m_library.resolve("SkinletSetObj"));
    m_loadFromFile = reinterpret_cast<Load>(m_library.resolve("SkinletLoadFromFile"));
    m_loadFromString = reinterpret_cast<Load>(m_library.resolve("SkinletLoadFromString"));
    m_exit = reinterpret_cast<Exit>(m_library.resolve("SkinletExit"));
    m_lastError = reinterpret_cast<LastError>(m_library.resolve("SkinletLastError"));
    // resolve returns null for a missing symbol, so one check covers the six exports.
    QVERIFY(m_init && m_setObj && m_loadFromFile && m_loadFromString && m_exit && m_lastError);
}

void TestExports::cleanup()
{
    // Runs after each test, even a failed one, so no parser or host pointer to a destroyed window
    // carries over. It may follow a test that already called exit, so a repeated exit has to be
    // harmless.
    m_exit();
}

void TestExports::loadsApplyInCallOrder()
{
    TestWindow window;
    m_init();
    m_setObj(&window);
    // XML allows a single root element, hence the r wrapper around two instructions; a lone Compo
    // can be the root itself.
    m_loadFromString(text("<r>" + compo("lbTitre", "Caption", "un") + compo("lbTitre", "Hint", "h") + "</r>"));
    m_loadFromString(text(compo("lbTitre", "Caption", "deux")));
    QCOMPARE(window.label->m_caption, QStringLiteral("deux"));
    // The second load sets only the caption, so the hint from the first must survive.
    QCOMPARE(window.label->m_hint, QStringLiteral("h"));
    QCOMPARE(QString::fromUtf16(m_lastError()), QString());
}

void TestExports::secondSetObjAddressesOtherHost()
{
    TestWindow first;
    TestWindow second;
    m_init();
    m_setObj(&first);
    m_loadFromString(text(compo("lbTitre", "Caption", "un")));
    m_setObj(&second);
    m_loadFromString(text(compo("lbTitre", "Hint", "deux")));
    QCOMPARE(first.label->m_caption, QStringLiteral("un"));
    QCOMPARE(first.label->m_hint, QString());
    // "design" is the caption expected on an untouched label, which shows that the first load did
    // not reach this window.
    QCOMPARE(second.label->m_caption, QStringLiteral("design"));
    QCOMPARE(second.label->m_hint, QStringLiteral("deux"));
}

void TestExports::missingFileAndEmptyTextChangeNothing()
{
    TestWindow window;
    m_init();
    m_setObj(&window);
    m_loadFromFile(text(QStringLiteral("/nonexistent/Lexiscan.xml")));
    // A missing file is not reported as an error, unlike a malformed one.
    QCOMPARE(QString::fromUtf16(m_lastError()), QString());
    m_loadFromString(u"");
    m_loadFromString(nullptr);
    QCOMPARE(QString::fromUtf16(m_lastError()), QString());
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
}

void TestExports::malformedDescriptionReportsError()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bad.xml"));
    {
        // The inner scope closes the file, flushing its content to disk before the plug-in reads
        // it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(compo("lbTitre", "Caption", "x").toUtf8() + "\n<r>");
    }
    TestWindow window;
    m_init();
    m_setObj(&window);
    m_loadFromFile(text(file));
    // fromUtf16 copies the text, so it stays usable whatever later calls do to the plug-in's
    // buffer.
    const QString error = QString::fromUtf16(m_lastError());
    QVERIFY2(error.contains(QStringLiteral("ligne 2")), qPrintable(error));
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));

    // The next load that succeeds clears the error.
    m_loadFromString(text(compo("lbTitre", "Caption", "ok")));
    QCOMPARE(QString::fromUtf16(m_lastError()), QString());
    QCOMPARE(window.label->m_caption, QStringLiteral("ok"));
}

void TestExports::exitThenInitStartsOver()
{
    TestWindow window;
    m_init();
    m_setObj(&window);
    m_exit();
    m_init();
    // A fresh parser has no host: the load applies nothing.
    m_loadFromString(text(compo("lbTitre", "Caption", "x")));
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
    // Setting the host again is enough to make the new parser work, without another init.
    m_setObj(&window);
    m_loadFromString(text(compo("lbTitre", "Caption", "y")));
    QCOMPARE(window.label->m_caption, QStringLiteral("y"));
}

void TestExports::callsWithoutParserDoNothing()
{
    TestWindow window;
    // Relies on there being no parser at this point, which cleanup after the previous test
    // ensures.
    m_setObj(&window);
    m_loadFromString(text(compo("lbTitre", "Caption", "x")));
    m_loadFromFile(text(QStringLiteral("absent.xml")));
    m_exit();
    QCOMPARE(window.label->m_caption, QStringLiteral("design"));
}

QTEST_MAIN(TestExports)
#include "tst_skinletexports.moc"
