#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>
#include <vector>

// An error of a whole description: the file cannot be read, its bytes cannot
// be decoded, or the text is not well-formed XML. It carries a French text
// meant for the user.
class DescriptionError : public std::runtime_error
{
public:
    explicit DescriptionError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// One element of a parsed description. Elements live in a flat list owned by
// the document and refer to their children by index, so that neither
// building, walking nor freeing a deeply nested tree recurses.
struct DescriptionElement
{
    QString name; // qualified name, as written
    QList<QPair<QString, QString>> attributes; // in document order, decoded
    bool hasText = false; // holds text other than white space
    std::vector<int> children; // indexes into the document
};

class DescriptionDocument
{
public:
    // Empty document: no root.
    DescriptionDocument() = default;

    bool isEmpty() const { return m_elements.empty(); }
    // The root element is index 0.
    const DescriptionElement &element(int index) const { return m_elements[size_t(index)]; }
    int count() const { return int(m_elements.size()); }

    // Picks the encoding of raw bytes: a UTF-8 or UTF-16LE byte-order mark,
    // else the `encoding` of the XML declaration, else Windows-1252. Returns
    // the decoder name and the number of byte-order-mark bytes to skip.
    static QByteArray detectEncoding(const QByteArray &bytes, int *bomLength = nullptr);
    // Decodes raw bytes as detectEncoding says; throws DescriptionError when
    // the declared encoding is unknown.
    static QString decode(const QByteArray &bytes);

    // The deepest nesting of elements a description may have; a deeper one
    // is refused as a whole (a description is a few levels deep: millions
    // of levels would take hundreds of megabytes to hold).
    static constexpr int kMaxDepth = 1000;

    // Parses a whole text; throws DescriptionError (with line and column)
    // when it is not well-formed or nested deeper than kMaxDepth. On error
    // the document is left unchanged.
    void parse(const QString &text);
    // Decodes and parses raw bytes.
    void parseBytes(const QByteArray &bytes);

    void clear() { m_elements.clear(); }

private:
    std::vector<DescriptionElement> m_elements;
};
