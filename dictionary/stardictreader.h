#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Reads a dictionary in the StarDict 2.4.2 layout: an .idx file of entries
// (a NUL-terminated UTF-8 headword, then a 4-byte big-endian offset and a
// 4-byte big-endian size) into a .dict.dz file (gzip-compatible) or .dict.
class StardictReader
{
public:
    struct Entry
    {
        QString headword;
        quint32 offset = 0;
        quint32 size = 0;
    };

    bool open(const QString &idxPath, const QString &dictPath, QString *error = nullptr);
    const std::vector<Entry> &entries() const { return m_entries; }
    QString text(const Entry &entry) const;

    static std::vector<Entry> parseIndex(const QByteArray &idx);
    static QByteArray gunzip(const QByteArray &data, bool *ok = nullptr);

private:
    std::vector<Entry> m_entries;
    QByteArray m_dict;
};
