#pragma once

#include <QByteArray>
#include <QString>

// The server's "latin1" character set is the Windows-1252 code page. Every
// text crosses the database boundary through these two conversions.
namespace db::codepage {

// A character that Windows-1252 cannot hold becomes this byte, which no
// dictionary text contains and which therefore matches nothing.
inline constexpr char kUnmappable = '\x81';

QByteArray toWindows1252(QStringView text);
QString fromWindows1252(const char *bytes, qsizetype size);
inline QString fromWindows1252(const QByteArray &bytes)
{
    return fromWindows1252(bytes.constData(), bytes.size());
}

} // namespace db::codepage
