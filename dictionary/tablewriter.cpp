/*
 * Gathers encoded rows in memory and writes them to the file in blocks. open() must succeed before
 * any row is written, and close() must be called at the end, because it writes the rows still in
 * the buffer, which the destructor does not.
 */
#include "tablewriter.h"

#include <codepage.h>

TableWriter::TableWriter(const QString &path)
    : m_file(path)
{
}

bool TableWriter::open(QString *error)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(m_file.fileName());
        return false;
    }
    return true;
}

QByteArray TableWriter::escapeField(const QString &field)
{
    const QByteArray bytes = db::codepage::toWindows1252(field);
    QByteArray out;
    out.reserve(bytes.size() + 8);
    // Escaping follows the encoding and works on single bytes, so the tabs and line feeds that
    // writeRow adds are the only bare ones.
    for (char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c; break;
        }
    }
    return out;
}

bool TableWriter::encodable(const QString &text)
{
    return !db::codepage::toWindows1252(text).contains(db::codepage::kUnmappable);
}

void TableWriter::writeRow(const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            m_buffer += '\t';
        m_buffer += escapeField(fields[i]);
    }
    m_buffer += '\n';
    ++m_rows;
    // Past 4 MiB the buffer goes out, at the end of a row.
    if (m_buffer.size() > (1 << 22)) {
        m_file.write(m_buffer);
        m_buffer.clear();
    }
}

void TableWriter::close()
{
    m_file.write(m_buffer);
    m_buffer.clear();
    m_file.close();
}
