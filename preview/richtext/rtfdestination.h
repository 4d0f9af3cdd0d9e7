#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include "rtfformat.h"

class RtfParser;

// Handles the tokens of one destination (the document text, a table, a
// picture, ...). A destination belongs to the group that started it and is
// shared by the groups nested in it; finish() runs when that group closes.
class RtfDestination
{
public:
    explicit RtfDestination(RtfParser &parser)
        : m_parser(parser)
    {
    }
    virtual ~RtfDestination() = default;

    virtual void controlWord(const QByteArray &word, bool hasParameter, int parameter);
    virtual void controlSymbol(char symbol);
    virtual void text(const QString &text);
    // Destinations that read raw bytes (pictures) get text tokens undecoded.
    virtual bool takesBytes() const { return false; }
    virtual void bytes(const QByteArray &data);
    virtual void binary(const QByteArray &data);
    virtual void finish() { }
    // Everything inside is ignored, nested groups included.
    virtual bool ignoresContent() const { return false; }

protected:
    RtfParser &m_parser;
};

// Unknown or unwanted destinations (\*\..., \info, \stylesheet, \header...).
class RtfSkipDestination : public RtfDestination
{
public:
    using RtfDestination::RtfDestination;
    bool ignoresContent() const override { return true; }
};

// The document text: character and paragraph properties, paragraphs,
// tables and special characters.
class RtfTextDestination : public RtfDestination
{
public:
    using RtfDestination::RtfDestination;
    void controlWord(const QByteArray &word, bool hasParameter, int parameter) override;
    void controlSymbol(char symbol) override;
    void text(const QString &text) override;
    void finish() override;

private:
    RtfTabStop::Type m_tabType = RtfTabStop::Left; // for the next \tx
};

// \fonttbl: font names, character sets and code pages by font number.
class RtfFontTableDestination : public RtfDestination
{
public:
    using RtfDestination::RtfDestination;
    void controlWord(const QByteArray &word, bool hasParameter, int parameter) override;
    void text(const QString &text) override;
    void finish() override;

private:
    void commit();

    int m_index = -1;
    int m_codePage = 0;
    QString m_name;
};

// \colortbl: colours separated by semicolons; an entry without
// components is the default colour.
class RtfColorTableDestination : public RtfDestination
{
public:
    using RtfDestination::RtfDestination;
    void controlWord(const QByteArray &word, bool hasParameter, int parameter) override;
    void text(const QString &text) override;

private:
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_set = false;
};

// \pict: PNG, JPEG or device-independent bitmap data, in hex or \bin.
class RtfPictureDestination : public RtfDestination
{
public:
    enum Kind { Unknown, Png, Jpeg, Dib, Unsupported };

    using RtfDestination::RtfDestination;
    void controlWord(const QByteArray &word, bool hasParameter, int parameter) override;
    bool takesBytes() const override { return true; }
    void bytes(const QByteArray &data) override;
    void binary(const QByteArray &data) override;
    void finish() override;

    // A BMP file made from a packed device-independent bitmap.
    static QByteArray bmpFromDib(const QByteArray &dib);

private:
    Kind m_kind = Unknown;
    QByteArray m_data;
    int m_nibble = -1;
    int m_goalWidth = 0; // twips
    int m_goalHeight = 0; // twips
    int m_scaleX = 100;
    int m_scaleY = 100;
};
