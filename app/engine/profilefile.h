#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// A failure to write the settings file.
class ProfileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An INI file used the way the Windows profile functions use one: every
// call opens the file, reads or changes one value, and lets it go again.
// Section and key names compare without regard to case and surrounding
// spaces; values are read without their surrounding spaces. The file is
// created by the first write, and every write replaces it atomically, so a
// program that dies in the middle leaves the old or the new file, never a
// torn one. Lines the class does not change stay as they are. UTF-8 text.
class ProfileFile
{
public:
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

private:
    QStringList loadLines(bool forWriting) const;
    void saveLines(const QStringList &lines);

    QString m_path;
};
