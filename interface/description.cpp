/*
 * Turns raw bytes into text, and XML text into a flat vector of elements linked by index.
 * parseBytes passes through decode, which relies on detectEncoding for both the decoder name and
 * the number of leading bytes to skip, and then hands the text to parse. parse fills local vectors
 * and replaces m_elements in its last step, so a DescriptionError thrown on the way leaves the
 * earlier content in place.
 */
#include "description.h"
#include "xmlmessages.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <vector>

namespace {

// The code page that stands for the system's ANSI code page.
constexpr char kAnsiCodePage[] = "windows-1252";

} // namespace

QByteArray DescriptionDocument::detectEncoding(const QByteArray &bytes, int *bomLength)
{
    int bom = 0;
    QByteArray name;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom = 3;
        name = "UTF-8";
    } else if (bytes.startsWith("\xFF\xFE")) {
        bom = 2;
        name = "UTF-16LE";
    } else if (bytes.startsWith("<?xml")) {
        // Only the declaration itself is looked at.
        const int end = bytes.indexOf("?>");
        const QByteArray declaration = bytes.left(end < 0 ? 1024 : end);
        static const QRegularExpression encoding(
            QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._\\-]*)\\1"));
        // Latin-1 maps each byte to one character, so the declaration can be searched before its
        // encoding is known. The back-reference makes the closing quote match the opening one.
        const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(declaration));
        if (m.hasMatch())
            name = m.captured(2).toLatin1();
    }
    if (name.isEmpty())
        name = kAnsiCodePage;
    if (bomLength)
        *bomLength = bom;
    return name;
}

QString DescriptionDocument::decode(const QByteArray &bytes)
{
    int bom = 0;
    const QByteArray name = detectEncoding(bytes, &bom);
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw DescriptionError(QStringLiteral("Encodage inconnu : %1").arg(QString::fromLatin1(name)));
    // The slice stays in range: bom is non-zero only when the bytes start with a mark of that
    // length.
    return decoder.decode(QByteArrayView(bytes).sliced(bom));
}

void DescriptionDocument::parseBytes(const QByteArray &bytes)
{
    parse(decode(bytes));
}

void DescriptionDocument::parse(const QString &text)
{
    std::vector<DescriptionElement> elements;
    std::vector<int> open; // indexes of the elements not yet closed
    QXmlStreamReader reader(text);
    // Prefixes are kept in the names as written; an undeclared prefix is
    // not an error of the description.
    reader.setNamespaceProcessing(false);

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The test runs before the new element is pushed: 1000 open elements are accepted, and
            // a start tag inside the thousandth is refused.
            if (open.size() >= size_t(kMaxDepth)) {
                throw DescriptionError(QStringLiteral("La description d'interface est imbriquée trop profondément "
                                                      "(plus de %1 niveaux, ligne %2) : elle n'est pas appliquée.")
                                           .arg(kMaxDepth)
                                           .arg(reader.lineNumber()));
            }
            DescriptionElement element;
            element.name = reader.qualifiedName().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            element.attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute &a : attributes)
                element.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            // The index is the slot the element takes at the push_back below. The parent records
            // it first; the root finds open empty, has no parent and gets index 0.
            const int index = int(elements.size());
            if (!open.empty())
                elements[size_t(open.back())].children.push_back(index);
            elements.push_back(std::move(element));
            open.push_back(index);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Indentation between tags must not set hasText, because an element holding text is
            // ignored when the description is applied.
            if (!open.empty() && !reader.isWhitespace())
                elements[size_t(open.back())].hasText = true;
            break;
        case QXmlStreamReader::EntityReference:
            if (!open.empty())
                elements[size_t(open.back())].hasText = true;
            break;
        default: break;
        }
    }
    // atEnd() also becomes true on a parse error, so the loop can end on a truncated tree; this
    // test keeps it from being stored.
    if (reader.hasError()) {
        throw DescriptionError(QStringLiteral("Description mal formée (ligne %1, colonne %2) : %3")
                                   .arg(reader.lineNumber())
                                   .arg(reader.columnNumber())
                                   .arg(XmlMessages::french(reader.errorString())));
    }
    m_elements = std::move(elements);
}
