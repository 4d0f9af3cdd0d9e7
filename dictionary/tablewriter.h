#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Writes rows in the tab-separated layout that LOAD DATA INFILE reads by
// default (backslash escapes for tab, line feed and backslash), encoded in
// Windows-1252, the server's "latin1".
class TableWriter
{
public:
    explicit TableWriter(const QString &path);
    bool open(QString *error = nullptr);
    void writeRow(const QStringList &fields);
    void close();
    qint64 rows() const { return m_rows; }
    QString path() const { return m_file.fileName(); }

    static QByteArray escapeField(const QString &field);
    // True when every character of the text exists in Windows-1252.
    static bool encodable(const QString &text);

private:
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_rows = 0;
};
