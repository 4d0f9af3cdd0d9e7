/*
 * Checks a search request, runs it and describes the grid's columns. Refused tells whether a
 * request can run and RefusalMessage gives the French text for the answer. LookUpPronunciations
 * and RunSearch each try the spelling as typed and turn to the ligature spelling only when the
 * first try finds nothing. Both reuse the query passed in, so its earlier statement and rows are
 * replaced.
 */
#include "searchrunner.h"

#include "query.h"
#include "spelling.h"

#include <algorithm>

namespace search {

namespace {

// The pronunciations of one spelling.
Pronunciations pronunciationsOf(db::Query &lookup, const QString &word)
{
    Pronunciations found;
    found.word = word;
    lookup.setSql(PronunciationLookup(EscapeLiteral(word)));
    lookup.open();
    // Starts at 1, so a word without rows, or with lower values, still gives a richness of 1.
    qint64 highest = 1;
    for (lookup.first(); !lookup.eof(); lookup.next()) {
        found.list << lookup.text(QStringLiteral("DPh"));
        highest = std::max(highest, lookup.integer(QStringLiteral("nbrime")));
    }
    found.highestRichness = int(highest);
    return found;
}

} // namespace

QString RefusalMessage(Refusal refusal)
{
    switch (refusal) {
    case Refusal::NoWord: return QStringLiteral("Il faudrait peut-être mettre un mot à chercher ;)");
    case Refusal::NoLetter:
        return QStringLiteral("Le tirage ne contient aucune lettre (de a à z, ou « ? » pour un joker).");
    case Refusal::TooManyBlanks: return QStringLiteral("Deux jokers « ? » au plus ;)");
    case Refusal::UnknownWord: return QStringLiteral("Le mot donné est inconnu ;)");
    // No message for None: it leaves the switch and gives an empty text.
    case Refusal::None: break;
    }
    return {};
}

Refusal Refused(const Request &request)
{
    // A crossword search passes even with an empty word, so this must come before the test for
    // one.
    if (request.mode == Crossword)
        return Refusal::None;
    if (request.word.isEmpty())
        return Refusal::NoWord;
    // The order decides which message the user sees: a rack without letters is reported before one
    // with too many blanks. UnknownWord is not found here, as this function does no lookup.
    if (request.mode == Scrabble && !RackHasLetters(request.word))
        return Refusal::NoLetter;
    if (request.mode == Scrabble && BlankCount(request.word) > kMostBlanks)
        return Refusal::TooManyBlanks;
    return Refusal::None;
}

// The word in the result is the spelling that was found, which may differ from the typed one. When
// neither spelling has rows, the typed word comes back with an empty list.
Pronunciations LookUpPronunciations(db::Query &lookup, const QString &typed)
{
    Pronunciations found = pronunciationsOf(lookup, typed);
    if (found.list.isEmpty()) {
        // "coeur" typed for "cœur": the dictionary's spelling.
        const QString joined = LigatureSpelling(typed);
        if (joined != typed) {
            Pronunciations respelled = pronunciationsOf(lookup, joined);
            if (!respelled.list.isEmpty())
                return respelled;
        }
    }
    return found;
}

// Gives back the statement that the query now holds, which is not always the one passed in.
// Callers should go by the returned one for the word actually searched.
Statement RunSearch(db::Query &result, const Statement &statement)
{
    result.setSearch(statement);
    result.open();
    // Only a Definition search without rows is tried again; other modes keep their empty result.
    if (statement.request.mode != Definition || result.recordCount() > 0)
        return statement;
    // "oeil" typed for "œil": the dictionary's spelling, if it has it.
    Request respelled = statement.request;
    respelled.word = LigatureSpelling(statement.request.word);
    // The word has no ligature spelling, so a second search would only repeat the first.
    if (respelled.word == statement.request.word)
        return statement;
    WorkingTexts texts;
    const Statement again = StatementOf(respelled, texts);
    result.setSearch(again);
    result.open();
    // Returned even if this search finds nothing either, since the query is now open on it.
    return again;
}

// Each entry joins a query field to its title and alignment. The order is the list's own and
// differs from gridFields, so columns must be matched by field name, not by position. The print
// layout picks its widths by these titles, so renaming "Mot", "Racine", "PH", "Fr." or "T." also
// changes the printed table.
const QList<GridColumn> &GridColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("ortho"), QStringLiteral("Mot"), Qt::AlignLeft},
        {QStringLiteral("lemme"), QStringLiteral("Racine"), Qt::AlignLeft},
        {QStringLiteral("cgram"), QStringLiteral("T."), Qt::AlignLeft},
        {QStringLiteral("genre"), QStringLiteral("G."), Qt::AlignHCenter},
        {QStringLiteral("freq"), QStringLiteral("Fr."), Qt::AlignLeft},
        {QStringLiteral("nbsyll"), QStringLiteral("S."), Qt::AlignHCenter},
        {QStringLiteral("TAILLE"), QStringLiteral("Ta."), Qt::AlignHCenter},
        {QStringLiteral("POINT"), QStringLiteral("Pt."), Qt::AlignHCenter},
        {QStringLiteral("PH"), QStringLiteral("PH"), Qt::AlignLeft},
        // The letters the blanks of a Scrabble rack play, shown after a
        // search with blanks only.
        {QStringLiteral("JOKER"), QStringLiteral("Jok."), Qt::AlignHCenter},
        // The rhyme's quality, shown after a sound rhyme only.
        {QStringLiteral("RIME"), QStringLiteral("Rime"), Qt::AlignLeft},
    };
    return columns;
}

} // namespace search
