#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// A failure to write the settings file, with what the file system said.
class ProfileError : public std::runtime_error
{
public:
    enum class Reason {
        Unknown, // nothing more precise is known
        Unreadable, // the file is there but cannot be read back
        TooLarge, // the file is larger than a settings file can be
        IsFolder, // a folder has the file's name
        ReadOnly, // the file is read-only (it is never replaced)
        NoFolder, // the file's folder does not exist
        FolderNotWritable, // no new file can be made in the file's folder
        ReadOnlyFileSystem, // the disk is mounted read-only
        DiskFull, // no space left (or the user's quota is used up)
    };

    explicit ProfileError(Reason reason, const char *what = "cannot write the settings file")
        : std::runtime_error(what)
        , m_reason(reason)
    {
    }
    explicit ProfileError(const char *what)
        : ProfileError(Reason::Unknown, what)
    {
    }

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// An INI file used the way the Windows profile functions use one: every
// call opens the file, reads or changes one value, and lets it go again.
// Section and key names compare without regard to case and surrounding
// spaces; values are read without their surrounding spaces. The file is
// created by the first write, and every write replaces it atomically, so a
// program that dies in the middle leaves the old or the new file, never a
// torn one. Lines the class does not change stay as they are, byte for
// byte, and a value written again unchanged leaves its line as it was.
// UTF-8 text; a file that is not valid UTF-8 is read as Windows-1252 and
// its new lines are written in that code page.
//
// A batch reads the file once and writes it at most once: between
// beginBatch() and commit() reads and writes go to the lines in memory, and
// commit() writes the file only when a line changed. The replaced file keeps
// its permissions and owner; a read-only file (no write permission for
// anyone) is never replaced, whoever runs the program.
class ProfileFile
{
public:
    // Larger files are no settings files: reads give the defaults, writes
    // fail (Reason::TooLarge).
    static constexpr qint64 kMaxSize = 4 * 1024 * 1024;

    explicit ProfileFile(const QString &path);

    QString path() const { return m_path; }

    // The value, or the default when the file, the section or the key is
    // missing (or the file cannot be read).
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as a decimal integer; a value that is not one counts as
    // missing.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Booleans are integers: any value other than 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool sectionExists(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Sets one value, adding the key or the section when missing. Raises
    // ProfileError when the file cannot be read back or replaced.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Removes the section with all its keys; nothing happens when it is
    // missing.
    void eraseSection(const QString &section);

    // Reads the file once for the reads and writes that follow.
    void beginBatch();
    // Ends the batch: writes the file when a value changed. Raises
    // ProfileError when it cannot, or when the file could not be read at
    // the batch's start (nothing is then written over it).
    void commit();
    bool inBatch() const { return m_batch; }

private:
    QStringList currentLines(bool forWriting) const;
    QStringList loadLines(bool forWriting) const;
    void store(const QStringList &lines);
    void saveLines(const QStringList &lines);

    // How the file read last was written: its lines' bytes, so that the
    // lines written back unchanged keep them.
    struct FileForm
    {
        bool windows1252 = false;
        bool byteOrderMark = false;
        QByteArray lineEnd = QByteArrayLiteral("\n");
        QHash<QString, QByteArray> rawLines;
    };

    QString m_path;
    mutable FileForm m_form;
    bool m_batch = false;
    QStringList m_batchLines;
    QStringList m_loadedLines;
    // Why the file could not be read at the batch's start, if it could not.
    std::optional<ProfileError::Reason> m_batchUnreadable;
};
