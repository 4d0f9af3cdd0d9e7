/*
 * Copies values between a list of controls and a ProfileFile, using each control's object name as
 * its key. The control's kind and tag decide whether it is stored, in which form and in which
 * section. readOne and writeOne each hold these rules, so a change to a stored form must be made
 * in both. The game list is kept beside the controls' values, as one comma-separated entry.
 */
#include "formsettings.h"
#include "commatext.h"
#include "profilefile.h"
#include "settingskeys.h"

#include "controls/checkbox.h"
#include "controls/edit.h"
#include "controls/spinedit.h"

#include <exception>

namespace FormSettings {

namespace {

// A tag has meaning only together with the kind of control: 10 on a check box switches a column,
// but 10 on an edit falls in the range of ordinary stored text.
constexpr int kTagPath = 1;
constexpr int kTagColumnSwitch = 10;
constexpr int kTagLetterValue = 99;

bool storedTextTag(int tag)
{
    // The range leaves out 1, the path, and 99, the letter value, which have their own handling;
    // edits tagged 0 or 2 are not stored.
    return tag >= 3 && tag <= 98;
}

// Exact kinds: the richness spin and the word edit derive from the same
// bases but are never stored.
bool isPlainSpin(const QObject *object)
{
    // Comparing meta-objects refuses derived classes, which qobject_cast would accept. The
    // static_casts in readOne and writeOne rely on this exact match.
    return object->metaObject() == &controls::SpinEdit::staticMetaObject;
}

bool isPlainEdit(const QObject *object)
{
    return object->metaObject() == &controls::Edit::staticMetaObject;
}

void readOne(const ProfileFile &file, QObject *object, const std::function<void(int, bool)> &setColumnVisible)
{
    const QString section = configSection();
    const QString key = object->objectName();
    if (isPlainSpin(object)) {
        auto *spin = static_cast<controls::SpinEdit *>(object);
        // Without a stored value, a spin tagged 0 starts at its minimum and any other at its
        // maximum, so a pair can open as the widest range: with limits 2 to 15, one gives 2 and
        // the other 15.
        const int fallback = spin->tag() == 0 ? spin->minimum() : spin->maximum();
        spin->setValue(file.readInteger(section, key, fallback));
    } else if (isPlainEdit(object)) {
        auto *edit = static_cast<controls::Edit *>(object);
        if (edit->tag() == kTagPath) {
            QString hint, text;
            splitPath(file.readString(section, key, QString()), &hint, &text);
            edit->setHint(hint);
            edit->setText(text);
        } else if (storedTextTag(edit->tag())) {
            edit->setText(file.readString(section, key, QString()));
        }
    } else if (auto *box = qobject_cast<controls::CheckBox *>(object)) {
        // The tag also picks the default: off for 0, on from 10 upwards. Check boxes tagged 1 to 9
        // keep their state.
        if (box->tag() == 0) {
            box->setChecked(file.readBool(section, key, false));
        } else if (box->tag() >= kTagColumnSwitch) {
            box->setChecked(file.readBool(section, key, true));
            bool isNumber = false;
            // A column switch carries its column number in its hint. The callback runs for checked
            // and unchecked boxes alike, so the grid follows the restored state; a hint that is
            // not a number, or an empty callback, skips it.
            const int column = box->hint().trimmed().toInt(&isNumber);
            if (box->tag() == kTagColumnSwitch && isNumber && setColumnVisible)
                setColumnVisible(column, box->isChecked());
        }
    }
}

void writeOne(ProfileFile &file, QObject *object, const QString *gameSection)
{
    const QString section = configSection();
    const QString key = object->objectName();
    if (isPlainSpin(object)) {
        file.writeInteger(section, key, static_cast<controls::SpinEdit *>(object)->value());
    } else if (isPlainEdit(object)) {
        // Hint and text joined give back the path that splitPath cut in two. Letter values go to
        // the game's own section and are skipped when gameSection is null; readOne does not load
        // them.
        auto *edit = static_cast<controls::Edit *>(object);
        if (edit->tag() == kTagPath)
            file.writeString(section, key, edit->hint() + edit->text());
        else if (storedTextTag(edit->tag()))
            file.writeString(section, key, edit->text());
        else if (edit->tag() == kTagLetterValue && gameSection)
            file.writeString(*gameSection, key, edit->text());
    } else if (auto *box = qobject_cast<controls::CheckBox *>(object)) {
        if (box->tag() == 0 || box->tag() == kTagColumnSwitch)
            file.writeBool(section, key, box->isChecked());
    }
}

} // namespace

QString configSection()
{
    return SettingsKeys::configSection();
}

QString gameListKey()
{
    return SettingsKeys::gameListKey();
}

void read(const ProfileFile &file, const QList<QObject *> &components,
          const std::function<void(int, bool)> &setColumnVisible)
{
    try {
        for (QObject *object : components) {
            if (object)
                readOne(file, object, setColumnVisible);
        }
    } catch (const std::exception &) {
        // An unreadable value ends the walk; the rest keep their values.
    }
}

bool write(ProfileFile &file, const QList<QObject *> &components, const QString *gameSection)
{
    // The first failure ends the walk, so controls after it are not written, while those before it
    // have already been passed to the file.
    try {
        for (QObject *object : components) {
            if (object)
                writeOne(file, object, gameSection);
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

QStringList readGameList(const ProfileFile &file)
{
    // The default takes the same route as a stored list, so a first start also gets its game
    // through split.
    return CommaText::split(file.readString(configSection(), gameListKey(), QStringLiteral("Scrabble")));
}

bool writeGameList(ProfileFile &file, const QStringList &games)
{
    try {
        file.writeString(configSection(), gameListKey(), CommaText::join(games));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void splitPath(const QString &value, QString *hint, QString *text)
{
    // The cut falls just after the last backslash or colon: "C:\lists\a.txt" has its last
    // backslash at index 8, so cut is 9, the hint "C:\lists\" and the text "a.txt". With neither
    // character both searches give -1, cut is 0 and the whole value becomes the text. Both
    // pointers must be non-null.
    const qsizetype cut = qMax(value.lastIndexOf(u'\\'), value.lastIndexOf(u':')) + 1;
    *hint = value.left(cut);
    *text = value.mid(cut);
}

} // namespace FormSettings
