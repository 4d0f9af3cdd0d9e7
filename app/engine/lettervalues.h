#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

// Letter values of the score and the games that keep them.
namespace LetterValues {

// The built-in Scrabble table as six groups of letters (lower case, filled
// with spaces to ten characters) with the value written for each group.
struct Group
{
    const char16_t *letters;
    const char16_t *value;
};
const std::array<Group, 6> &scrabbleGroups();

// The name of the edit that holds a letter's value: "ed" and the letter in
// upper case.
QString editName(QChar letter);

// Key filters: whether a typed character is kept in a letter-value edit
// (backspace, code 17, "." and digits) and in the game-name edit
// (backspace, code 17, space, "-", ".", digits, "_", letters of either case
// with or without accents).
bool isLetterValueKey(QChar key);
bool isGameNameKey(QChar key);

// A game name that would share a section of the window's own (its settings,
// where the user left it).
bool isReservedGameName(const QString &name);

// Whether two game names stand for the same section of the settings file
// (section names are compared without regard to case or surrounding
// spaces).
bool sameGameName(const QString &a, const QString &b);

// The game list as the window keeps it: never empty (the built-in
// "Scrabble" when nothing is stored) and each section named once.
QStringList gameList(const QStringList &stored);

} // namespace LetterValues
