/*
 * Treats an INI file as a list of text lines that are searched and edited in place. Readers and
 * writers get the list from currentLines, and writers hand the changed list to store, which keeps
 * it in memory during a batch and otherwise saves it at once. loadLines also records the encoding,
 * line ending and original bytes in m_form, which saveLines uses to write untouched lines back, so
 * a change starts with a load. In a batch that load happens in beginBatch and the save in commit.
 */
#include "profilefile.h"

#include "codepage.h"
#include "settingsfilewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <utility>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// True for a section header line, with the section's name.
bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return false;
    if (name) {
        // Text after the closing bracket is ignored, and a header without one still counts:
        // "[Main" and "[Main] x" both give "Main".
        const qsizetype close = trimmed.indexOf(u']');
        *name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    }
    return true;
}

// Splits a key line; false for lines without "=".
bool keyValue(const QString &line, QString *key, QString *value)
{
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
    const qsizetype equal = line.indexOf(u'=');
    if (equal < 0)
        return false;
    *key = line.left(equal).trimmed();
    *value = line.mid(equal + 1).trimmed();
    return true;
}

// Index of the header line of the first section of that name, or -1.
qsizetype findSection(const QStringList &lines, const QString &section)
{
    // With two sections of the same name the first one is used, for reading, writing and erasing
    // alike.
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines.at(i), &name) && sameName(name, section))
            return i;
    }
    return -1;
}

// One past the last line of the section that starts at header.
qsizetype sectionEnd(const QStringList &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && !isSectionLine(lines.at(i)))
        ++i;
    return i;
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
}

// The flag decides how trouble is told: a read gets an empty list, and so the defaults, while a
// write gets an exception, so that a file it could not read is not replaced by a nearly empty one.
QStringList ProfileFile::loadLines(bool forWriting) const
{
    const QFileInfo info(m_path);
    // A missing file is no error even for a write, which then starts from an empty list and
    // creates it.
    if (!info.exists())
        return {};
    QFile file(m_path);
    // Only a plain file is read: a pipe would wait for a writer, a device
    // could give bytes for ever.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        if (forWriting)
            throw ProfileError(info.isDir() ? ProfileError::Reason::IsFolder : ProfileError::Reason::Unreadable);
        return {};
    }
    // One byte more than the limit is enough to tell a file that is too large without reading all
    // of it; exactly kMaxSize bytes still pass.
    QByteArray bytes = file.read(kMaxSize + 1);
    if (bytes.size() > kMaxSize || file.error() != QFileDevice::NoError) {
        if (forWriting)
            throw ProfileError(bytes.size() > kMaxSize ? ProfileError::Reason::TooLarge
                                                       : ProfileError::Reason::Unreadable);
        return {};
    }
    // A fresh form drops the line bytes of the previous read.
    m_form = FileForm();
    // The mark is remembered and cut off, as it would otherwise stay in the first line's raw bytes
    // and be written twice.
    m_form.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    if (m_form.byteOrderMark)
        bytes.remove(0, 3);
    // A file that is not UTF-8 was written by an older version or by hand
    // on Windows: its bytes are Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = utf8.decode(bytes);
    // The encoding is decided for the whole file: one invalid sequence makes every line
    // Windows-1252.
    m_form.windows1252 = utf8.hasError();
    // One "\r\n" anywhere makes it the ending of all lines when the file is saved.
    m_form.lineEnd = bytes.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        // Splitting bytes before decoding is possible because neither encoding uses these two
        // values inside another character. A lone "\r" ends a line too.
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArray raw = bytes.mid(start, end - start);
        const QString line = m_form.windows1252 ? db::codepage::fromWindows1252(raw) : QString::fromUtf8(raw);
        lines.append(line);
        if (!m_form.rawLines.contains(line))
            m_form.rawLines.insert(line, raw);
        // The pair counts as one break; otherwise each "\r\n" would add an empty line.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// In a batch the flag has no effect: an unreadable file looks empty here and is reported by
// commit.
QStringList ProfileFile::currentLines(bool forWriting) const
{
    if (!m_batch)
        return loadLines(forWriting);
    return m_batchLines;
}

void ProfileFile::store(const QStringList &lines)
{
    if (m_batch)
        m_batchLines = lines;
    else
        saveLines(lines);
}

void ProfileFile::saveLines(const QStringList &lines)
{
    // Lines read from the file go back as they were read, byte for byte (a
    // section of another program's, a key in Windows-1252); the others are
    // written in the file's encoding. A Windows-1252 file that must hold a
    // character beyond that code page becomes a UTF-8 file.
    bool windows1252 = m_form.windows1252;
    if (windows1252) {
        for (const QString &line : lines) {
            // Only new lines are tested, by converting there and back: a character that the code
            // page lacks does not return the same.
            if (!m_form.rawLines.contains(line)
                && db::codepage::fromWindows1252(db::codepage::toWindows1252(line)) != line) {
                windows1252 = false;
                break;
            }
        }
    }
    // After a change of encoding the old bytes cannot be reused, since the file would then mix two
    // encodings; every line is encoded again.
    const bool keepRaw = windows1252 == m_form.windows1252;
    QByteArray bytes;
    if (m_form.byteOrderMark && !windows1252)
        bytes += "\xEF\xBB\xBF";
    for (const QString &line : lines) {
        const auto raw = m_form.rawLines.constFind(line);
        if (keepRaw && raw != m_form.rawLines.constEnd())
            bytes += *raw;
        else
            bytes += windows1252 ? db::codepage::toWindows1252(line) : line.toUtf8();
        // The last line gets an ending as well, even if the file had none there.
        bytes += m_form.lineEnd;
    }
    SettingsFileWriter::write(m_path, bytes);
}

// A failed load is kept for commit instead of being thrown, so the reads and writes of the batch
// can go on with an empty list. Starting again before commit discards the pending changes.
void ProfileFile::beginBatch()
{
    m_batchUnreadable.reset();
    try {
        m_loadedLines = loadLines(true);
    } catch (const ProfileError &error) {
        m_batchUnreadable = error.reason();
        m_loadedLines.clear();
    }
    // The second copy stays untouched, for commit to compare with.
    m_batchLines = m_loadedLines;
    m_batch = true;
}

void ProfileFile::commit()
{
    if (!m_batch)
        return;
    // The batch is closed and its members emptied before anything can throw, so after a failure
    // the object works directly on the file again and the pending changes are gone.
    m_batch = false;
    const QStringList changed = std::exchange(m_batchLines, {});
    const QStringList loaded = std::exchange(m_loadedLines, {});
    if (const auto unreadable = std::exchange(m_batchUnreadable, std::nullopt))
        throw ProfileError(*unreadable);
    // Without changes an existing file is left alone, but a missing one is still written.
    if (changed == loaded && QFileInfo::exists(m_path))
        return;
    saveLines(changed);
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QStringList lines = currentLines(false);
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return defaultValue;
    const qsizetype end = sectionEnd(lines, header);
    QString name, value;
    for (qsizetype i = header + 1; i < end; ++i) {
        // The first matching key wins. "key=" returns an empty string, not the default.
        if (keyValue(lines.at(i), &name, &value) && sameName(name, key))
            return value;
    }
    return defaultValue;
}

int ProfileFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key arrives as an empty string, which fails to convert just as "12abc" does, so
    // both give the default.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The word "true" is not an integer, so it gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool ProfileFile::sectionExists(const QString &section) const
{
    return findSection(currentLines(false), section) >= 0;
}

QStringList ProfileFile::sections() const
{
    QStringList names;
    QString name;
    for (const QString &line : currentLines(false)) {
        if (isSectionLine(line, &name))
            names.append(name);
    }
    return names;
}

QStringList ProfileFile::keys(const QString &section) const
{
    const QStringList lines = currentLines(false);
    const qsizetype header = findSection(lines, section);
    QStringList names;
    if (header < 0)
        return names;
    QString name, value;
    for (qsizetype i = header + 1, end = sectionEnd(lines, header); i < end; ++i) {
        if (keyValue(lines.at(i), &name, &value))
            names.append(name);
    }
    return names;
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = currentLines(true);
    // The value is written as given, though reading trims it.
    const QString entry = key.trimmed() + u'=' + value;
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines.append(u'[' + section.trimmed() + u']');
        lines.append(entry);
    } else {
        const qsizetype end = sectionEnd(lines, header);
        qsizetype last = header; // last non-blank line of the section
        bool replaced = false;
        QString name, old;
        for (qsizetype i = header + 1; i < end; ++i) {
            // Tracking the last non-blank line puts a new key before the empty lines that close a
            // section: with the header at 0, keys at 1 and 2 and a blank at 3, it is inserted at
            // 3.
            if (!lines.at(i).trimmed().isEmpty())
                last = i;
            if (keyValue(lines.at(i), &name, &old) && sameName(name, key)) {
                // The same value again leaves the line as the user wrote it.
                if (old == value)
                    return;
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(last + 1, entry);
    }
    store(lines);
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::eraseSection(const QString &section)
{
    QStringList lines = currentLines(true);
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return;
    // Everything up to the next header goes, including blank lines and lines without "=".
    lines.erase(lines.begin() + header, lines.begin() + sectionEnd(lines, header));
    store(lines);
}
