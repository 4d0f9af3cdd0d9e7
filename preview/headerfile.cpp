/*
 * Turns the raw bytes of a header file into script text: the leading bytes select the encoding,
 * then the decoded text gets uniform line ends.
 */
#include "headerfile.h"

#include <QStringDecoder>
#include <QStringList>

namespace HeaderFile {

QString decode(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    if (data.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(data.mid(2));
    if (data.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(data.mid(2));
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(data)) : QString::fromLatin1(data);
}

QString script(const QByteArray &data)
{
    QString text = decode(data);
    // Pairs go first: replacing a lone CR first would make two line breaks of each CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace HeaderFile
