/*
 * Picks one of two ways to fill the document from the first bytes: data that opens like RTF goes
 * through the parser into a sink on the document, while other data is decoded and set as plain
 * text, and the result tells which way was taken.
 */
#include "rtfreader.h"

#include "rtfdocumentsink.h"
#include "rtfparser.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace {

bool startsAsRtf(const QByteArray &data)
{
    qsizetype i = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // Five characters are compared, so a version digit after them does not matter: "{\rtf1"
    // passes.
    return data.mid(i, 5) == "{\\rtf";
}

// Text that is not RTF: Unicode when it says so or decodes cleanly as
// UTF-8, otherwise Windows-1252.
QString plainText(const QByteArray &data)
{
    if (const auto encoding = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(data);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    // Qt may lack this code page; Latin-1 is built in.
    if (!ansi.isValid())
        ansi = QStringDecoder(QStringConverter::Latin1);
    return ansi.decode(data);
}

} // namespace

bool RtfReader::read(const QByteArray &data, QTextDocument *document)
{
    if (!document)
        return false;
    if (!startsAsRtf(data)) {
        document->clear();
        document->setPlainText(plainText(data));
        return false;
    }
    RtfDocumentSink sink(document);
    RtfParser parser(&sink);
    parser.parse(data);
    return true;
}
