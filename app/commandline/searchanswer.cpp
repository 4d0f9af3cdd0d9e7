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
#include "spelling.h"
#include "statements.h"

#include <QRegularExpression>

#include <memory>

namespace CommandLine {

namespace {

QString cellText(const db::ResultSet &result, int row, int column)
{
    if (column < 0)
        return {};
    const char *bytes = result.cell(row, column);
    return bytes ? db::codepage::fromWindows1252(bytes, qsizetype(std::strlen(bytes))) : QString();
}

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

// The search's rows through a result query with the grid's fields, which
// reads the dictionary's search table and keys (the same rows in the same
// order as the statement as it is written); the long texts are read only
// for the rows that show them.
std::unique_ptr<db::Query> runSearch(db::Connection &connection, const QString &statement)
{
    auto query = std::make_unique<db::Query>(&connection);
    for (const db::FieldDef &field : queryfields::gridFields()) {
        if (field.kind != db::FieldKind::Calculated)
            query->declareField(field.name, field.kind, field.size);
    }
    query->setSql(statement);
    query->open();
    if (!query->isOpen())
        throw db::DatabaseError(QStringLiteral("la recherche n'a pas donné de liste"));
    return query;
}

// The rows found, one word a line, or the grid's columns under their titles.
void printRows(const db::Query &result, const SearchRequest &request)
{
    auto shown = [&](int row, int field) { return field < 0 ? QString() : result.text(row, field); };
    const int word = result.fieldIndex(QStringLiteral("ortho"));
    QString out;
    if (!request.allColumns) {
        for (int r = 0; r < result.recordCount(); ++r)
            out += shown(r, word) + u'\n';
        print(stdout, out);
        return;
    }
    const bool definition = request.mode == search::Definition;
    out += QStringLiteral("Mot\tRacine\tT.\tG.\tFr.\tS.\tTa.\tPt.\tPH");
    out += definition ? QStringLiteral("\tDéfinition\n") : QStringLiteral("\n");
    const int root = result.fieldIndex(QStringLiteral("lemme"));
    const int wordClass = result.fieldIndex(QStringLiteral("cgram"));
    const int gender = result.fieldIndex(QStringLiteral("genre"));
    const int frequency = result.fieldIndex(QStringLiteral("freq"));
    const int syllables = result.fieldIndex(QStringLiteral("nbsyll"));
    const int pronunciation = result.fieldIndex(QStringLiteral("PH"));
    const int text = result.fieldIndex(QStringLiteral("definition"));
    const QString rack = request.mode == search::Scrabble ? request.word : QString();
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
        if (definition)
            cells << oneLine(shown(r, text));
        for (QString &cell : cells)
            cell.replace(u'\t', u' ').replace(u'\n', u' ');
        out += cells.join(u'\t') + u'\n';
    }
    print(stdout, out);
}

std::unique_ptr<db::ResultSet> run(db::Connection &connection, const QString &statement)
{
    auto result = connection.select(statement);
    if (!result)
        throw db::DatabaseError(QStringLiteral("la recherche n'a pas donné de liste"));
    return result;
}

// The statement of the search; empty with a message on the standard error
// when the rhymed word is unknown.
QString statementFor(db::Connection &connection, const SearchRequest &request, QString *typed)
{
    search::WorkingTexts texts;
    if (request.mode != search::Definition)
        search::BuildFilters(request.filters, texts);
    const QString word = search::EscapeLiteral(*typed);
    switch (request.mode) {
    case search::PhoneticRhyme: {
        QString pronunciation = request.pronunciation;
        int richness = request.richness;
        if (pronunciation.isEmpty()) {
            auto found = run(connection, search::PronunciationLookup(word));
            if (found->rowCount() == 0) {
                const QString joined = search::LigatureSpelling(*typed);
                if (joined != *typed) {
                    found = run(connection, search::PronunciationLookup(search::EscapeLiteral(joined)));
                    if (found->rowCount() > 0)
                        *typed = joined;
                }
            }
            if (found->rowCount() == 0) {
                print(stderr, QStringLiteral("lexiscan : le mot « %1 » est inconnu du dictionnaire\n").arg(*typed));
                // It rhymes by the synthesizer's reading, which can be given
                // instead.
                pronunciation = pronunciation::Guess(*typed);
                if (pronunciation.isEmpty())
                    return {};
                print(stderr,
                      QStringLiteral("lexiscan : prononciation devinée : %1 (--prononciation CODE pour une autre)\n")
                          .arg(pronunciation));
                return search::RhymeStatement(search::EscapeLiteral(pronunciation),
                                              rhyme::RhymeLength(pronunciation, richness), texts);
            }
            // As the window does: the first pronunciation, and no more
            // richness than the word's pronunciations have sounds to rhyme.
            pronunciation = cellText(*found, 0, 0);
            int highest = 1;
            for (int r = 0; r < found->rowCount(); ++r)
                highest = std::max(highest, cellText(*found, r, 1).toInt());
            richness = std::min(richness, highest);
        }
        return search::RhymeStatement(search::EscapeLiteral(pronunciation), rhyme::RhymeLength(pronunciation, richness),
                                      texts);
    }
    case search::Scrabble:
        return search::ScrabbleStatement(word, request.filters.minLetters, request.filters.maxLetters, texts);
    case search::Crossword: return search::CrosswordStatement(*typed, texts);
    default: return search::WordStatement(request.mode, *typed, request.richness, texts);
    }
}

} // namespace

int answerSearch(const SearchRequest &request)
{
    try {
        db::Connection connection;
        openDictionary(connection);
        QString typed = request.word;
        const QString statement = statementFor(connection, request, &typed);
        if (statement.isEmpty())
            return 1;
        auto result = runSearch(connection, statement);
        if (result->recordCount() == 0 && request.mode == search::Definition) {
            // "oeil" typed for "œil": the dictionary's spelling, if it has it.
            const QString joined = search::LigatureSpelling(typed);
            if (joined != typed) {
                search::WorkingTexts none;
                result
                    = runSearch(connection, search::WordStatement(search::Definition, joined, request.richness, none));
            }
        }
        printRows(*result, request);
        return result->recordCount() > 0 ? 0 : 1;
    } catch (const db::DatabaseError &error) {
        print(stderr, QStringLiteral("lexiscan : %1\n").arg(error.message()));
        return 2;
    }
}

} // namespace CommandLine
