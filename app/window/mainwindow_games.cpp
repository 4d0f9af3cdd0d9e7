// Letter values and the games that keep them in the settings file.
#include "mainwindow.h"

#include "lettervalues.h"
#include "messagebox.h"
#include "profilefile.h"

// Each group pairs one value with up to ten letters, read at positions 0 to 9. A letter of the
// alphabet found in a group gets that group's value as text; a letter in no group keeps the text
// its edit had. Setting the text also drops the cached m_letterValues, through the textChanged
// connection made in createGamesPage.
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

void TPendForm::keepShownGameValues()
{
    // The game the edits show: values typed for it and not saved are
    // offered to be saved before another game's values replace them. The
    // built-in table is never kept.
    const QString game = m_shownGame;
    // Cleared before any return, so that the same game is not offered twice; cbJeuxChange names
    // the next game afterwards.
    m_shownGame.clear();
    // findText gives -1 for a game no longer in the list and 0 for the built-in table, so one test
    // turns both away. The whole name must match, case included.
    if (game.isEmpty() || cbJeux->findText(game, Qt::MatchFixedString | Qt::MatchCaseSensitive) <= 0)
        return;
    ProfileFile file(settingsFilePath());
    bool changed = false;
    // The default "0" is the one cbJeuxChange fills the edits with. A letter without a stored
    // value was therefore shown as "0" and compares equal here, so a game merely looked at raises
    // no question.
    for (QChar letter : std::as_const(alphabet)) {
        if (auto *edit = findChild<controls::Edit *>(LetterValues::editName(letter)))
            changed = changed || edit->text() != file.readString(game, edit->objectName(), QStringLiteral("0"));
    }
    if (!changed
        || messagebox::show(this, QMessageBox::Question,
                            QStringLiteral("Enregistrer les valeurs modifiées du jeu « %1 » ?").arg(game),
                            QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // The values are written between beginBatch and commit; an error raised on the way is reported
    // and the change of game goes on.
    try {
        file.beginBatch();
        for (QChar letter : std::as_const(alphabet)) {
            if (auto *edit = findChild<controls::Edit *>(LetterValues::editName(letter)))
                file.writeString(game, edit->objectName(), edit->text());
        }
        file.commit();
    } catch (const ProfileError &error) {
        reportUnsavedSettings(error.reason());
    }
}

void TPendForm::cbJeuxChange(QObject *)
{
    // Must come first: it reads the edits, which the lines below overwrite.
    keepShownGameValues();
    // The built-in table leaves m_shownGame empty, as keepShownGameValues has just left it, so
    // values typed over it are not offered for saving.
    if (cbJeux->currentIndex() == 0) {
        SetScrabbleValues();
        return;
    }
    // Without a selection the edits keep their texts, which then belong to no game.
    if (cbJeux->currentIndex() < 0)
        return;
    m_shownGame = cbJeux->currentText();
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
    const auto refuse
        = [this](const QString &message) { messagebox::show(this, QMessageBox::Warning, message, QMessageBox::Ok); };
    if (name.trimmed().isEmpty()) {
        refuse(QStringLiteral("Donnez un nom au nouveau jeu."));
        return;
    }
    // Such a game would share, and could erase, the window's own settings.
    if (LetterValues::isReservedGameName(name)) {
        refuse(QStringLiteral("Le nom « %1 » est réservé : choisissez-en un autre.").arg(name.trimmed()));
        return;
    }
    // Two entries of one name would share one section of the settings file.
    for (int i = 0; i < cbJeux->count(); ++i) {
        if (LetterValues::sameGameName(cbJeux->itemText(i), name)) {
            refuse(QStringLiteral("Le jeu « %1 » existe déjà.").arg(cbJeux->itemText(i)));
            return;
        }
    }
    // The name goes in as typed, spaces at its ends included; only the test for an empty name and
    // the refusal message trim it.
    cbJeux->addItem(name);
    // The new game is the one the next values are saved for.
    cbJeux->setCurrentIndex(cbJeux->count() - 1);
    // Loads the new game's values: letters with nothing stored under its name show "0".
    cbJeuxChange(cbJeux);
}

void TPendForm::btDelJeuxClick(QObject *)
{
    const int selected = cbJeux->currentIndex();
    if (selected == 0) {
        messagebox::show(this, QMessageBox::Information,
                         QStringLiteral("Le jeu « %1 » est la table d'origine du programme : il ne peut pas être "
                                        "effacé.")
                             .arg(cbJeux->itemText(0)),
                         QMessageBox::Ok);
        return;
    }
    if (selected < 0)
        return;
    const QString game = cbJeux->itemText(selected);
    if (messagebox::show(this, QMessageBox::Question,
                         QStringLiteral("Effacer le jeu « %1 » et ses valeurs ?").arg(game),
                         QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A reserved name that is in the list all the same loses only its entry: its section holds
    // settings of the window and must stay.
    if (!LetterValues::isReservedGameName(game)) {
        ProfileFile file(settingsFilePath());
        try {
            file.eraseSection(game);
        } catch (const ProfileError &error) {
            // A section that could not be erased does not stop the removal from the list below.
            reportUnsavedSettings(error.reason());
        }
    }
    cbJeux->removeItem(selected);
    // Back to the built-in table, so that values typed next belong to a game.
    m_shownGame.clear();
    cbJeux->setCurrentIndex(0);
    SetScrabbleValues();
}

// The character is passed by reference: a refused one is replaced by a null QChar, an accepted one
// is left as it is.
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
