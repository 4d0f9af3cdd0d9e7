// Letter values and the games that keep them in the settings file.
#include "mainwindow.h"

#include "lettervalues.h"
#include "profilefile.h"

void TPendForm::SetScrabbleValues()
{
    const auto &groups = LetterValues::scrabbleGroups();
    for (int position = 0; position < 10; ++position) {
        for (QChar letter : std::as_const(alphabet)) {
            for (const LetterValues::Group &group : groups) {
                if (group.letters[position] == letter.unicode()) {
                    if (auto *edit = findChild<controls::Edit *>(LetterValues::editName(letter)))
                        edit->setText(QString::fromUtf16(group.value));
                }
            }
        }
    }
}

void TPendForm::cbJeuxChange(QObject *)
{
    if (cbJeux->currentIndex() == 0) {
        SetScrabbleValues();
        return;
    }
    if (cbJeux->currentIndex() < 0)
        return;
    const ProfileFile file(settingsFilePath());
    const QString game = cbJeux->currentText();
    for (QChar letter : std::as_const(alphabet)) {
        if (auto *edit = findChild<controls::Edit *>(LetterValues::editName(letter)))
            edit->setText(file.readString(game, edit->objectName(), QStringLiteral("0")));
    }
}

void TPendForm::btAddJeuxClick(QObject *)
{
    const QString name = edNomJeux->text();
    // Such a game would share, and could erase, the window's own settings.
    if (LetterValues::isReservedGameName(name))
        return;
    cbJeux->addItem(name);
}

void TPendForm::btDelJeuxClick(QObject *)
{
    const int selected = cbJeux->currentIndex();
    if (selected <= 0)
        return;
    const QString game = cbJeux->itemText(selected);
    if (!LetterValues::isReservedGameName(game)) {
        ProfileFile file(settingsFilePath());
        try {
            file.eraseSection(game);
        } catch (const ProfileError &) {
            // As every other settings write: no message.
        }
    }
    cbJeux->removeItem(selected);
    cbJeux->setCurrentIndex(-1);
}

void TPendForm::edNomJeuxKeyPress(QObject *, QChar &key)
{
    if (!LetterValues::isGameNameKey(key))
        key = QChar();
}

void TPendForm::LetterValueKeyPress(QObject *, QChar &key)
{
    if (!LetterValues::isLetterValueKey(key))
        key = QChar();
}
