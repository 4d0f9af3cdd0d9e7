#pragma once

#include <QString>
#include <QStringList>

// Turns the morphological fields of a spelling-dictionary form into the
// dictionary's word class codes and gender.
namespace wordclass {

// The word class codes of one form (a form may belong to several classes,
// "abandonniste" is a noun and an adjective). Empty when the form is left
// out: proper nouns, first names, prefixes, punctuation, misspellings.
QStringList classes(const QStringList &morph, const QString &lemma);

// "m", "f", "mf" (either) or empty.
QString gender(const QStringList &morph);

// True for a verb form of the third person plural.
bool isThirdPlural(const QStringList &morph);

} // namespace wordclass
