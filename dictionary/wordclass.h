#pragma once

#include <QString>
#include <QStringList>

// Turns the morphological fields of a spelling-dictionary form into the
// dictionary's word class codes and gender.
namespace wordclass {

// The word class codes of one form (a form may belong to several classes,
// "abandonniste" is a noun and an adjective). Empty when the form is left
// out: proper nouns, first names, prefixes, punctuation, misspellings. A
// title ("monsieur", "maman") is left out only when it has no other class.
QStringList classes(const QStringList &morph, const QString &lemma);

// False for what is written like a word but is not one a reader looks up:
// symbols and abbreviations with a capital inside ("mA", "cBq") or a micro
// sign ("µas"), and forms without a vowel ("cm", "gr"), except
// interjections ("brrr", "pst") and the names of the letters.
bool isWord(const QString &form, const QStringList &classes);

// "m", "f", "mf" (either) or empty.
QString gender(const QStringList &morph);

// The conjugation group of a verb form (1, 2 or 3), 0 for other words.
int verbGroup(const QStringList &morph);

// True for a verb form of the third person plural.
bool isThirdPlural(const QStringList &morph);

} // namespace wordclass
