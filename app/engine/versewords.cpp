/*
 * Prepares the readings that the syllable count needs, so that one query can serve a whole text.
 * LookupWords lists the words, WordsStatement asks for them, ChooseReadings keeps one reading per
 * spelling from the rows, and ReadingOrGuess answers from that table or guesses. The table's keys
 * are lower case, and a lookup must lower its word first.
 */
#include "versewords.h"

#include "pronunciationguess.h"
#include "statements.h"

#include <QSet>

namespace verse {

QStringList LookupWords(const QString &text)
{
    QStringList words;
    QSet<QString> seen;
    auto add = [&](const QString &word) {
        const QString lower = word.toLower();
        if (!lower.isEmpty() && !lower.endsWith(u'\'') && !seen.contains(lower)) {
            seen.insert(lower);
            words << lower;
        }
    };
    for (const QString &line : text.split(u'\n')) {
        for (const QString &word : Words(line)) {
            add(word);
            // The parts are listed too because CountVerse falls back on them when the whole is not
            // found: "dit-il" gives "dit-il", "dit" and "il".
            if (word.contains(u'-'))
                for (const QString &part : word.split(u'-', Qt::SkipEmptyParts))
                    add(part);
        }
    }
    return words;
}

QString WordsStatement(const QStringList &words)
{
    if (words.isEmpty())
        return {};
    QString list;
    for (const QString &word : words) {
        if (!list.isEmpty())
            list += u',';
        list += u'"' + search::EscapeLiteral(word) + u'"';
    }
    return QStringLiteral("SELECT ortho, cgram, PH, freq FROM dico WHERE ortho IN (") + list + QStringLiteral(");");
}

QHash<QString, WordReading> ChooseReadings(const QList<EntryRow> &rows)
{
    QHash<QString, WordReading> readings;
    QHash<QString, double> frequency;
    for (const EntryRow &row : rows) {
        if (row.pronunciation.isEmpty())
            continue;
        const QString key = row.ortho.toLower();
        // The highest frequency wins and a tie keeps the earlier row: 5, 9, 9 leave the second
        // row's reading.
        const auto it = frequency.constFind(key);
        if (it != frequency.constEnd() && *it >= row.freq)
            continue;
        frequency.insert(key, row.freq);
        readings.insert(key, WordReading{row.pronunciation, row.cgram, true, false});
    }
    return readings;
}

WordReading ReadingOrGuess(QHash<QString, WordReading> &readings, const QString &word)
{
    const QString key = word.toLower();
    const auto it = readings.constFind(key);
    if (it != readings.constEnd() && (it->found || it->guessed))
        return *it;
    WordReading reading;
    // A hyphenated word stays not found, so that CountVerse reads its parts. A guess is marked
    // found, which keeps CountVerse from using SpellingPronunciation.
    if (!key.contains(u'-')) {
        const QString guessed = pronunciation::Guess(key);
        if (!guessed.isEmpty())
            reading = {guessed, QString(), true, true};
    }
    readings.insert(key, reading);
    return reading;
}

} // namespace verse
