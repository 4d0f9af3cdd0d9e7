#include "searchanswer.h"

#include "codepage.h"
#include "connection.h"
#include "console.h"
#include "frequencytext.h"
#include "lettervalues.h"
#include "query.h"
#include "pronunciationguess.h"
#include "queryfields.h"
#include "rhyme.h"
#include "score.h"
#include "searchrunner.h"
#include "statements.h"
#include "tiles.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace CommandLine {

namespace {

// The value of a letter in the built-in Scrabble table, as the window's
// letter-value page shows it at start.
QString scrabbleValue(QChar letter)
{
    for (const LetterValues::Group &group : LetterValues::scrabbleGroups()) {
        if (QString::fromUtf16(group.letters).contains(letter))
            return QString::fromUtf16(group.value);
    }
    return QStringLiteral("0");
}

// A dictionary text on one line: tags dropped, white space joined.
QString oneLine(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    text.replace(tag, QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.replace(space, QStringLiteral(" ")).trimmed();
}

// A result query with the grid's fields, which reads the dictionary's
// search table and keys (the same rows in the same order as the statement
// as it is written); the long texts are read only for the rows that show
// them.
std::unique_ptr<db::Query> gridQuery(db::Connection &connection)
{
    auto query = std::make_unique<db::Query>(&connection);
    for (const db::FieldDef &field : queryfields::gridFields()) {
        if (field.kind != db::FieldKind::Calculated)
            query->declareField(field.name, field.kind, field.size);
    }
    return query;
}

// A dictionary text as lines to read: a line per paragraph or line break,
// each indented by two spaces, tags dropped.
QString readableText(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("<\\s*(br\\s*/?|/p|/li|/div)\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    text.replace(breaks, QStringLiteral("\n"));
    QString out;
    for (const QString &line : text.split(u'\n')) {
        const QString plain = oneLine(line);
        if (!plain.isEmpty())
            out += QStringLiteral("  ") + plain + u'\n';
    }
    return out;
}

// The rows found, one word a line, or the grid's columns under their titles.
void printRows(const db::Query &result, const SearchRequest &request)
{
    auto shown = [&](int row, int field) { return field < 0 ? QString() : result.text(row, field); };
    const int word = result.fieldIndex(QStringLiteral("ortho"));
    QString out;
    if (!request.allColumns && request.mode == search::Definition) {
        // The article: each entry's word, then its definition.
        const int text = result.fieldIndex(QStringLiteral("definition"));
        for (int r = 0; r < result.recordCount(); ++r) {
            if (r > 0)
                out += u'\n';
            out += shown(r, word) + u'\n' + readableText(shown(r, text));
        }
        print(stdout, out);
        return;
    }
    if (!request.allColumns) {
        for (int r = 0; r < result.recordCount(); ++r)
            out += shown(r, word) + u'\n';
        print(stdout, out);
        return;
    }
    const bool definition = request.mode == search::Definition;
    const QString rack = request.mode == search::Scrabble ? request.word : QString();
    // With blanks, the letters they play, in a column of their own.
    const bool blanks = rack.contains(u'?');
    QStringList titles;
    for (const search::GridColumn &column : search::GridColumns()) {
        if (column.field == QLatin1String("JOKER")) {
            if (blanks)
                titles << QStringLiteral("Joker");
        } else if (column.field != QLatin1String("RIME")) {
            titles << column.title;
        }
    }
    out += titles.join(u'\t');
    out += definition ? QStringLiteral("\tDéfinition\n") : QStringLiteral("\n");
    const int root = result.fieldIndex(QStringLiteral("lemme"));
    const int wordClass = result.fieldIndex(QStringLiteral("cgram"));
    const int gender = result.fieldIndex(QStringLiteral("genre"));
    const int frequency = result.fieldIndex(QStringLiteral("freq"));
    const int syllables = result.fieldIndex(QStringLiteral("nbsyll"));
    const int pronunciation = result.fieldIndex(QStringLiteral("PH"));
    const int text = result.fieldIndex(QStringLiteral("definition"));
    const grid::LetterValues values = grid::ReadLetterValues(scrabbleValue);
    for (int r = 0; r < result.recordCount(); ++r) {
        const QString w = shown(r, word);
        const QString f = shown(r, frequency);
        QStringList cells{w,
                          shown(r, root),
                          shown(r, wordClass),
                          shown(r, gender),
                          f.isEmpty() ? f : grid::FrequencyText(f.toDouble()),
                          shown(r, syllables),
                          grid::LengthText(w),
                          grid::ScoreText(w, values, rack),
                          shown(r, pronunciation)};
        if (blanks)
            cells << tiles::blankLetters(rack, w);
        if (definition)
            cells << oneLine(shown(r, text));
        for (QString &cell : cells)
            cell.replace(u'\t', u' ').replace(u'\n', u' ');
        out += cells.join(u'\t') + u'\n';
    }
    print(stdout, out);
}

} // namespace

int answerSearch(const SearchRequest &request)
{
    try {
        db::Connection connection;
        openDictionary(connection);
        search::Request asked;
        asked.mode = request.mode;
        asked.word = request.word;
        asked.richness = request.richness;
        asked.filters = request.filters;
        if (asked.mode == search::Crossword)
            asked.cells = request.word;
        if (asked.mode == search::PhoneticRhyme) {
            asked.pronunciation = request.pronunciation;
            if (asked.pronunciation.isEmpty()) {
                db::Query lookup(&connection);
                const search::Pronunciations found = search::LookUpPronunciations(lookup, asked.word);
                if (found.list.isEmpty()) {
                    print(stderr,
                          QStringLiteral("lexiscan : le mot « %1 » est inconnu du dictionnaire\n")
                              .arg(shownToTerminal(asked.word)));
                    // It rhymes by the synthesizer's reading, which can be
                    // given instead.
                    asked.pronunciation = pronunciation::Guess(asked.word);
                    if (asked.pronunciation.isEmpty())
                        return 1;
                    print(stderr,
                          QStringLiteral(
                              "lexiscan : prononciation devinée : %1 (--prononciation CODE pour une autre)\n")
                              .arg(asked.pronunciation));
                } else {
                    // As the window does: the first pronunciation, and no
                    // more richness than the word's pronunciations have
                    // sounds to rhyme.
                    asked.word = found.word;
                    asked.pronunciation = found.list.first();
                    asked.richness = std::min(asked.richness, found.highestRichness);
                }
            }
        }
        search::WorkingTexts texts;
        auto result = gridQuery(connection);
        search::RunSearch(*result, search::StatementOf(asked, texts));
        if (!result->isOpen())
            throw db::DatabaseError(QStringLiteral("la recherche n'a pas donné de liste"));
        printRows(*result, request);
        return result->recordCount() > 0 ? 0 : 1;
    } catch (const db::DatabaseError &error) {
        print(stderr, QStringLiteral("lexiscan : %1\n").arg(error.message()));
        return 2;
    }
}

} // namespace CommandLine
