#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>

#include <memory>

// Windows code pages as RTF names them, and their decoding.
class RtfCodePage
{
public:
    static constexpr int Default = 1252;
    // Symbol fonts (\fcharset2): bytes are glyph numbers of the font.
    static constexpr int Symbol = 42;

    // The code page of a font character set (\fcharsetN); 0 when the
    // character set means "the document's code page".
    static int fromCharset(int charset);

    // Decodes bytes in the given code page; unknown code pages decode as
    // Windows-1252.
    QString decode(int codePage, const QByteArray &bytes);

    static bool isKnown(int codePage);

    // The character a symbol font (Symbol, Wingdings) shows for a glyph
    // number, where Unicode has it; otherwise the Latin-1 character.
    static QChar symbolChar(const QString &fontName, uchar glyph);

private:
    static QByteArray decoderName(int codePage);

    QHash<int, std::shared_ptr<QStringDecoder>> m_decoders;
};
