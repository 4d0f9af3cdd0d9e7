/*
 * Scans a poem from a file or the standard input and prints one tab-separated row a verse. The
 * words of the whole text are looked up first, and the readings chosen from those rows then answer
 * each word the verse reader asks about. Output is gathered in one string and printed last, so a
 * database error before that leaves the standard output empty.
 */
#include "verseanswer.h"

#include "codepage.h"
#include "connection.h"
#include "console.h"
#include "databaseerror.h"
#include "poem.h"
#include "versewords.h"

#include <QFile>

#include <cstring>

namespace CommandLine {

namespace {

QString cellText(const db::ResultSet &result, int row, int column)
{
    // A null cell becomes a null string, which keeps strlen away from a null pointer.
    const char *bytes = result.cell(row, column);
    return bytes ? db::codepage::fromWindows1252(bytes, qsizetype(std::strlen(bytes))) : QString();
}

// The dictionary's readings of the words of a text.
QHash<QString, verse::WordReading> readingsOf(db::Connection &connection, const QString &text)
{
    QList<verse::EntryRow> rows;
    const QStringList words = verse::LookupWords(text);
    // A few hundred words a statement.
    for (qsizetype start = 0; start < words.size(); start += 400) {
        // mid stops at the end of the list: 950 words make statements of 400, 400 and 150, and an
        // empty list makes none.
        const auto result = connection.select(verse::WordsStatement(words.mid(start, 400)));
        if (!result)
            throw db::DatabaseError(QStringLiteral("le dictionnaire n'a pas donné les mots des vers"));
        for (int r = 0; r < result->rowCount(); ++r)
            rows.append({cellText(*result, r, 0), cellText(*result, r, 1), cellText(*result, r, 2),
                         cellText(*result, r, 3).toDouble()});
    }
    // Chosen once, after the rows of every batch are pooled.
    return verse::ChooseReadings(rows);
}

} // namespace

int answerVerse(const QString &fileName)
{
    QFile file;
    bool opened = false;
    if (fileName.isEmpty())
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(fileName);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        print(stderr, QStringLiteral("lexiscan : impossible de lire %1\n").arg(fileName));
        return 2;
    }
    const QString text = QString::fromUtf8(file.readAll());
    try {
        db::Connection connection;
        // Opening and lookup stand inside the try, so a DatabaseError from either ends as a
        // message and exit code 2.
        openDictionary(connection);
        QHash<QString, verse::WordReading> readings = readingsOf(connection, text);
        const verse::Poem poem
            = verse::ReadPoem(text, [&](const QString &word) { return verse::ReadingOrGuess(readings, word); });
        QString out;
        for (const verse::VerseLine &line : poem.lines) {
            QStringList cells{line.text,
                              line.countText(),
                              line.metre,
                              QString(line.letter),
                              QString(rhyme::GenderLetter(line.gender)),
                              rhyme::QualityText(line.quality)};
            // A tab inside a cell would shift the columns after it, so it becomes a space.
            for (QString &cell : cells)
                cell.replace(u'\t', u' ');
            out += cells.join(u'\t') + u'\n';
        }
        print(stdout, out);
        // A text that yields no verse gives 1, apart from the 2 of a failure.
        return poem.lines.isEmpty() ? 1 : 0;
    } catch (const db::DatabaseError &error) {
        print(stderr, QStringLiteral("lexiscan : %1\n").arg(error.message()));
        return 2;
    }
}

} // namespace CommandLine
