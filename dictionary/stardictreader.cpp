/*
 * Loads both files whole into memory, then serves articles by position: open() parses the index
 * into entries and unpacks the dictionary data, and text() cuts an entry's bytes out of that data.
 * Use the entries only after open() has returned true, because a failed unpacking leaves the new
 * index already in place.
 */
#include "stardictreader.h"

#include <QFile>

#include <zlib.h>

std::vector<StardictReader::Entry> StardictReader::parseIndex(const QByteArray &idx)
{
    std::vector<Entry> out;
    const char *p = idx.constData();
    const char *end = p + idx.size();
    while (p < end) {
        const char *nul = static_cast<const char *>(memchr(p, 0, size_t(end - p)));
        // The NUL and the two numbers take 9 bytes; an entry cut short ends the parse and keeps
        // those before it.
        if (!nul || end - nul < 9)
            break;
        Entry e;
        e.headword = QString::fromUtf8(p, nul - p);
        // Unsigned bytes keep values from 0x80 up from spreading their sign bit. The bytes 00 00
        // 01 00 read as 256.
        const auto *u = reinterpret_cast<const unsigned char *>(nul + 1);
        e.offset = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
        e.size = (quint32(u[4]) << 24) | (quint32(u[5]) << 16) | (quint32(u[6]) << 8) | u[7];
        out.push_back(std::move(e));
        p = nul + 9;
    }
    return out;
}

QByteArray StardictReader::gunzip(const QByteArray &data, bool *ok)
{
    QByteArray out;
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip wrapper.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        if (ok)
            *ok = false;
        return out;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    char buffer[1 << 16];
    int rc = Z_OK;
    // Input that ends inside a member makes inflate return an error code, which ends the loop; the
    // caller gets the partial output with ok false.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        if (rc == Z_STREAM_END && z.avail_in > 0) {
            // dictzip files may hold several gzip members
            inflateReset(&z);
            rc = Z_OK;
        }
    }
    inflateEnd(&z);
    if (ok)
        *ok = rc == Z_STREAM_END;
    return out;
}

bool StardictReader::open(const QString &idxPath, const QString &dictPath, QString *error)
{
    QFile idx(idxPath);
    QFile dict(dictPath);
    if (!idx.open(QIODevice::ReadOnly) || !dict.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1 or %2").arg(idxPath, dictPath);
        return false;
    }
    m_entries = parseIndex(idx.readAll());
    const QByteArray raw = dict.readAll();
    if (dictPath.endsWith(QLatin1String(".dz")) || raw.startsWith("\x1f\x8b")) {
        bool ok = false;
        m_dict = gunzip(raw, &ok);
        if (!ok) {
            if (error)
                *error = QStringLiteral("%1 is not a readable compressed file").arg(dictPath);
            return false;
        }
    } else {
        m_dict = raw;
    }
    return true;
}

QString StardictReader::text(const Entry &entry) const
{
    // Summed in 64 bits, since two 32-bit numbers could wrap round and pass the test.
    if (qint64(entry.offset) + entry.size > m_dict.size())
        return {};
    return QString::fromUtf8(m_dict.constData() + entry.offset, entry.size);
}
