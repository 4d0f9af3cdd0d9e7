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

    // The code page of a font character set (\fcharsetN); 0 when the
    // character set means "the document's code page".
    static int fromCharset(int charset);

    // Decodes bytes in the given code page; unknown code pages decode as
    // Windows-1252.
    QString decode(int codePage, const QByteArray &bytes);

    static bool isKnown(int codePage);

private:
    static QByteArray decoderName(int codePage);

    QHash<int, std::shared_ptr<QStringDecoder>> m_decoders;
};
