/*
 * Runs byte strings through RtfTokenizer and checks the tokens that come out. The describe()
 * helper pulls tokens until the end of input and flattens them into one space-joined string, so a
 * table row needs just an input and an expected line. Token offsets do not appear in that string,
 * so positions() walks the tokens itself and compares where each one starts.
 */
#include "rtftokenizer.h"

#include <QTest>

namespace {

// One line per token: "{", "}", "\word", "\word-12", "\'e9", "sym:~",
// "text:abc", "bin:3:abc".
QString describe(const QByteArray &data)
{
    RtfTokenizer tokenizer(data);
    QStringList parts;
    // The bound turns a tokenizer that never reports the end into a failed comparison with "no
    // end" instead of a hang. The end token uses a pass too, so an input may give at most 999
    // tokens before it.
    for (int guard = 0; guard < 1000; ++guard) {
        const RtfToken token = tokenizer.next();
        switch (token.type) {
        case RtfToken::EndOfInput: return parts.join(u' ');
        case RtfToken::OpenGroup: parts << QStringLiteral("{"); break;
        case RtfToken::CloseGroup: parts << QStringLiteral("}"); break;
        case RtfToken::ControlWord:
            parts << QLatin1Char('\\') + QString::fromLatin1(token.name)
                    + (token.hasParameter ? QString::number(token.parameter) : QString());
            break;
        case RtfToken::ControlSymbol:
            // The value is printed as two lower-case hex digits, so C0 in the input reads back as
            // c0. A question mark stands for an escape that gave no value.
            if (token.name == "'")
                parts << (token.hasParameter ? QStringLiteral("\\'%1").arg(token.parameter, 2, 16, QLatin1Char('0'))
                                             : QStringLiteral("\\'?"));
            else
                parts << QStringLiteral("sym:") + QString::fromLatin1(token.name);
            break;
        case RtfToken::Text: parts << QStringLiteral("text:") + QString::fromLatin1(token.data); break;
        case RtfToken::Binary:
            // The size is printed so that an empty block still shows, as "bin:0:". The bytes are
            // appended after arg() has run, so a percent sign in them is not taken as a
            // placeholder.
            parts << QStringLiteral("bin:%1:").arg(token.data.size()) + QString::fromLatin1(token.data);
            break;
        }
    }
    return QStringLiteral("no end");
}

} // namespace

class TestRtfTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");

        QTest::newRow("groups and a word") << QByteArray("{\\rtf1 x}") << "{ \\rtf1 text:x }";
        QTest::newRow("space after a word is its delimiter") << QByteArray("\\b  two") << "\\b text: two";
        QTest::newRow("negative parameter") << QByteArray("\\fi-360 x") << "\\fi-360 text:x";
        QTest::newRow("minus without digits is text") << QByteArray("\\b-x") << "\\b text:-x";
        QTest::newRow("word ends at a non letter") << QByteArray("\\par\\pard;") << "\\par \\pard text:;";
        QTest::newRow("huge parameter saturates") << QByteArray("\\fs99999999999999999999 ") << "\\fs2147483647";
        // The lower limit mirrors the upper one, so it is one above the smallest 32-bit integer.
        QTest::newRow("huge negative parameter saturates") << QByteArray("\\u-99999999999 ") << "\\u-2147483647";
        QTest::newRow("hex byte") << QByteArray("\\'e9t") << "\\'e9 text:t";
        QTest::newRow("hex byte upper case") << QByteArray("\\'C0") << "\\'c0";
        QTest::newRow("hex byte cut short") << QByteArray("\\'4") << "\\'?";
        // The rejected characters are not consumed and come back as text.
        QTest::newRow("hex byte not hex") << QByteArray("\\'zz") << "\\'? text:zz";
        QTest::newRow("control symbols") << QByteArray("\\~\\-\\_\\*\\\\\\{\\}")
                                         << "sym:~ sym:- sym:_ sym:* sym:\\ sym:{ sym:}";
        QTest::newRow("backslash before line break is a paragraph") << QByteArray("a\\\nb") << "text:a \\par text:b";
        QTest::newRow("line breaks in text are dropped") << QByteArray("a\r\nb\nc") << "text:abc";
        QTest::newRow("lone backslash at the end") << QByteArray("a\\") << "text:a";
        // The space ends the control word and is not counted. The next three bytes are raw data,
        // so the braces among them open or close no group.
        QTest::newRow("binary data") << QByteArray("\\bin3 a}{b") << "bin:3:a}{ text:b";
        QTest::newRow("binary longer than the data") << QByteArray("\\bin999999999 ab") << "bin:2:ab";
        QTest::newRow("binary with negative length") << QByteArray("\\bin-5 ab") << "bin:0: text:ab";
        QTest::newRow("binary without length") << QByteArray("\\bin ab") << "bin:0: text:ab";
        // The explicit length is needed because QByteArray would otherwise stop at the first NUL.
        QTest::newRow("nul bytes dropped from text") << QByteArray("a\0b", 3) << "text:ab";
    }

    void tokens()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        QCOMPARE(describe(data), expected);
    }

    void positions()
    {
        RtfTokenizer tokenizer("{\\b x}");
        QList<qsizetype> positions;
        for (RtfToken t = tokenizer.next(); t.type != RtfToken::EndOfInput; t = tokenizer.next())
            positions << t.position;
        // The word at 1 takes in the space at 3, so the text starts at 4. The extra parentheses
        // keep the commas from splitting the macro argument.
        QCOMPARE(positions, (QList<qsizetype>{0, 1, 4, 5}));
    }
};

QTEST_GUILESS_MAIN(TestRtfTokenizer)
#include "tst_rtftokenizer.moc"
