#include "searchplan.h"

#include "dictionaryschema.h"
#include "likepattern.h"
#include "postings.h"
#include "searchkeys.h"

#include "textutils.h"
#include "tiles.h"

#include <QRegularExpression>

namespace db::searchplan {

namespace {

const QString kGroup = QStringLiteral(" GROUP BY ortho");
// Above this many sub-multisets a rack is searched by its statement alone.
constexpr int kMaxRackKeys = 4096;

using likepattern::Token;

QString patternText(const std::vector<Token> &tokens)
{
    QString out;
    for (const Token &t : tokens) {
        if (!t.wildcard && (t.c == u'%' || t.c == u'_' || t.c == u'\\'))
            out += u'\\';
        out += t.c;
    }
    return out;
}

// Number of plain characters before the first wildcard and after the last.
struct Shape
{
    int prefix = 0;
    int suffix = 0;
};

Shape shapeOf(const std::vector<Token> &tokens)
{
    Shape s;
    int run = 0;
    bool seenWildcard = false;
    for (const Token &t : tokens) {
        if (t.wildcard) {
            seenWildcard = true;
            run = 0;
            continue;
        }
        ++run;
        if (!seenWildcard)
            ++s.prefix;
    }
    s.suffix = run;
    if (!seenWildcard)
        s.suffix = 0; // an exact word is found by its beginning
    return s;
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The text with each of its string literals replaced by one blank, so that
// what a literal holds is never read as a name, a clause or a parenthesis;
// nothing when a literal is not closed.
std::optional<QString> withoutLiterals(const QString &text)
{
    QString outside;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            QString value;
            qsizetype end = 0;
            if (!readLiteral(text, i + 1, c, &value, &end))
                return std::nullopt;
            outside += u' ';
            i = end;
            continue;
        }
        outside += c;
        ++i;
    }
    return outside;
}

// Checks that the condition is one expression the plan may put inside
// parentheses: literals closed, parentheses balanced, and outside the
// literals nothing but words, numbers, comparisons and parentheses (no
// statement end, comment, quoted name, variable or clause of its own).
bool plainCondition(const QString &condition)
{
    static const QRegularExpression clause(
        QStringLiteral("\\b(GROUP|ORDER|LIMIT|HAVING|UNION|INTO|PROCEDURE|FOR|LOCK|WINDOW|SELECT|FROM|OUTFILE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const std::optional<QString> outside = withoutLiterals(condition);
    if (!outside)
        return false;
    int depth = 0;
    for (qsizetype i = 0; i < outside->size(); ++i) {
        const QChar c = outside->at(i);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth < 0)
                return false;
        } else if (!(c.isLetterOrNumber() || isSpace(c) || QStringView(u"_=<>!,.+-*").contains(c))) {
            return false;
        }
        if (c == u'-' && i + 1 < outside->size() && outside->at(i + 1) == u'-')
            return false;
    }
    return depth == 0 && !outside->contains(clause);
}

// The LIKE pattern on the spelling of the modes that test it, as the
// server reads the statement's literal: the word as typed (the statement
// escapes it for the literal and nothing else), the crossword's cells with
// "_" for the open ones. Nothing for the other modes.
std::optional<QString> spellingPattern(const search::Request &request)
{
    switch (request.mode) {
    case search::WrittenRhyme: {
        const QString &word = request.word;
        return u'%' + (word.size() > request.richness ? word.right(std::max(request.richness, 0)) : word);
    }
    case search::EndingWith: return u'%' + request.word;
    case search::StartingWith: return request.word + u'%';
    case search::Containing: return u'%' + request.word + u'%';
    case search::Definition: return request.word;
    // Looser than the cells (a ligature or some accented letters fill two
    // cells or none): a pattern on the spelling as written that every word
    // fitting the cells matches.
    case search::Crossword: return tiles::writtenPatternFor(tiles::cellPattern(request.cells));
    default: return std::nullopt;
    }
}

// The most times each letter a to z may occur in a word a rack without
// blanks makes: the times the rack holds it as tiles (accents folded,
// ligatures split, capitals lowered). False for a rack with blanks.
bool rackBounds(const QString &rack, int bounds[26])
{
    if (rack.contains(u'?'))
        return false;
    for (int l = 0; l < 26; ++l)
        bounds[l] = 0;
    for (QChar c : tiles::tileLetters(rack)) {
        if (c >= u'a' && c <= u'z')
            ++bounds[c.unicode() - u'a'];
    }
    // The key counts ü as y, the items as u.
    bounds['y' - 'a'] += bounds['u' - 'a'];
    return true;
}

// A word found anywhere in the spelling (or a grid open at its start): the
// rows on the lists of the pattern's pieces, when there are few enough. The
// table is read in row order, as the statement alone reads it.
QString candidateCondition(const QString &like, const Candidates &candidates)
{
    const std::optional<std::vector<int>> ids = candidates(like);
    return ids ? postings::idCondition(*ids) : QString();
}

// A statement grouped by spelling gives one row per group (spellings equal
// under the collation, such as "a" and "à"): the first of the group that
// the server reads, and that is the row with the smallest id, since a
// whole-table read goes in id order. The groups come ordered by spelling.
// Through an index the rows come in another order, so the plan numbers the
// rows of each group by id and keeps the first (a window function costs
// about what reading the rows costs; a join back on the smallest ids costs
// twice as much).
QString groupedPlan(const QString &selected, const QStringList &shortColumns, const QString &table,
                    const QString &index, const QString &condition)
{
    const QString columns = shortColumns.join(QStringLiteral(", "));
    return QStringLiteral("SELECT ") + selected + QStringLiteral(" FROM (SELECT ") + columns
        + QStringLiteral(", ROW_NUMBER() OVER (PARTITION BY ortho ORDER BY id) AS rang_du_groupe FROM ") + table
        + QStringLiteral(" WHERE ") + index + QStringLiteral(" AND (") + condition
        + QStringLiteral(")) AS groupes WHERE rang_du_groupe = 1 ORDER BY ortho;");
}

// The columns as one value, joined by a zero byte (Connection::selectJoined).
QString joinedColumns(const QStringList &shortColumns)
{
    return QStringLiteral("CONCAT_WS(CHAR(0 USING latin1), ") + shortColumns.join(QStringLiteral(", "))
        + QStringLiteral(") AS ligne");
}

} // namespace

bool namesAny(const QString &condition, const QStringList &columns)
{
    if (columns.isEmpty())
        return false;
    const std::optional<QString> outside = withoutLiterals(condition);
    if (!outside)
        return true;
    QStringList names;
    for (const QString &column : columns)
        names << QRegularExpression::escape(column);
    const QRegularExpression named(QStringLiteral("\\b(") + names.join(u'|') + QStringLiteral(")\\b"),
                                   QRegularExpression::CaseInsensitiveOption);
    return outside->contains(named);
}

const QStringList &columnsReadByRow()
{
    return dictionaryschema::columnsReadByRow();
}

Plan quotationPlan(const QString &word, const Candidates &quotationCandidates)
{
    if (!quotationCandidates)
        return {};
    const QString pattern = u'%' + word + u'%';
    const std::optional<std::vector<int>> ids = quotationCandidates(pattern);
    if (!ids)
        return {};
    Plan p;
    p.sql = QStringLiteral("SELECT * FROM citations WHERE ") + postings::idCondition(*ids)
        + QStringLiteral(" AND (citation LIKE ") + quotedLiteral(pattern) + QStringLiteral(") ORDER BY id");
    p.indexed = true;
    return p;
}

bool readLiteral(const QString &text, qsizetype start, QChar quote, QString *value, qsizetype *end)
{
    QString v;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                v += quote;
                ++i;
                continue;
            }
            *value = v;
            *end = i + 1;
            return true;
        }
        if (c != u'\\') {
            v += c;
            continue;
        }
        if (++i >= text.size())
            return false;
        const QChar e = text[i];
        switch (e.unicode()) {
        case u'0': v += QChar(0); break;
        case u'b': v += QChar(8); break;
        case u'n': v += QChar(10); break;
        case u'r': v += QChar(13); break;
        case u't': v += QChar(9); break;
        case u'Z': v += QChar(26); break;
        case u'%':
        case u'_':
            v += u'\\';
            v += e;
            break; // kept for LIKE
        default: v += e; break;
        }
    }
    return false;
}

QString reversedPattern(const QString &pattern)
{
    std::vector<Token> tokens = likepattern::tokens(pattern);
    std::reverse(tokens.begin(), tokens.end());
    return patternText(tokens);
}

QString quotedLiteral(const QString &value)
{
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == QChar(0)) {
            out += QStringLiteral("\\0");
            continue;
        }
        out += c;
    }
    return out + u'"';
}

QStringList subsetKeys(const int counts[26], int limit)
{
    qint64 total = 1;
    for (int l = 0; l < 26; ++l) {
        total *= counts[l] + 1;
        if (total > limit + 1)
            return {};
    }
    QStringList keys;
    int taken[26] = {};
    for (;;) {
        // Next combination of counts, the last letter turning fastest.
        int l = 25;
        while (l >= 0 && taken[l] == counts[l]) {
            taken[l] = 0;
            --l;
        }
        if (l < 0)
            break;
        ++taken[l];
        QString key;
        for (int k = 0; k < 26; ++k)
            key += QString(taken[k], QChar(u'a' + k));
        keys << key;
    }
    return keys;
}

Plan plan(const search::Statement &statement, const QStringList &shortColumns, bool keys, const Candidates &candidates,
          bool soundexKey, const SearchTable &searchTable)
{
    const QString &condition = statement.condition;
    if (condition.trimmed().isEmpty() || !plainCondition(condition))
        return {};
    const search::Request &request = statement.request;
    const bool grouped = request.grouped();

    // What may narrow the rows, in front of the condition, from what the
    // search is: every row the condition takes passes it. A pattern that
    // begins with plain characters already uses the index on ortho; it is
    // left as it is.
    // The search table, when the condition tests only columns it has; its
    // keys then stand for those of dico.
    QString table = QStringLiteral("dico");
    if (!searchTable.name.isEmpty() && !namesAny(condition, searchTable.lacking)) {
        table = searchTable.name;
        keys = searchTable.keys;
        soundexKey = searchTable.soundexKey;
    }

    QString index;
    int bounds[26];
    if (!keys) {
        // No key of the spelling, the pronunciation or the letters.
    } else if (const std::optional<QString> like = spellingPattern(request)) {
        const std::vector<Token> tokens = likepattern::tokens(*like);
        const Shape shape = shapeOf(tokens);
        if (shape.prefix == 0 && shape.suffix >= 2)
            index = QStringLiteral("ortho_inverse LIKE ") + quotedLiteral(reversedPattern(*like));
        else if (shape.prefix == 0 && candidates)
            index = candidateCondition(*like, candidates);
    } else if (request.mode == search::PhoneticRhyme) {
        // RIGHT(PH, r) = RIGHT(pronunciation, r): the pronunciations that end
        // with that ending, trailing blanks aside.
        QString ending = request.richness > 0 ? request.pronunciation.right(request.richness) : QString();
        while (ending.endsWith(u' '))
            ending.chop(1);
        if (!ending.isEmpty()) {
            std::vector<Token> tokens;
            for (QChar c : ending)
                tokens.push_back({c, false});
            std::reverse(tokens.begin(), tokens.end());
            index = QStringLiteral("PH_inverse LIKE ") + quotedLiteral(patternText(tokens) + u'%');
        }
    } else if (request.mode == search::Scrabble && rackBounds(request.word, bounds)) {
        QStringList rackKeys = subsetKeys(bounds, kMaxRackKeys);
        if (!rackKeys.isEmpty()) {
            QStringList quoted{QStringLiteral("\"\"")};
            for (const QString &key : std::as_const(rackKeys))
                quoted << u'"' + key + u'"';
            index = QStringLiteral("lettres IN (") + quoted.join(u',') + u')';
        }
    }
    // The column of codes, which the server filled with its own SOUNDEX of
    // the spelling, compared with the code of the word as typed.
    if (index.isEmpty() && soundexKey && request.mode == search::SoundsLike)
        index = QStringLiteral("sndx LIKE SOUNDEX(") + quotedLiteral(request.word) + u')';

    Plan p;
    p.indexed = !index.isEmpty();
    // Without an index condition the rows come in the order the server
    // reads the table: the search table is read the way dico would be, or
    // dico is read itself.
    QString access;
    if (!p.indexed && table != QLatin1String("dico")) {
        const std::optional<QString> same = searchTable.sameAccess ? searchTable.sameAccess() : std::nullopt;
        if (same)
            access = u' ' + *same;
        else
            table = QStringLiteral("dico");
    }
    auto written = [&](const QString &selected) {
        if (p.indexed && grouped)
            return groupedPlan(selected, shortColumns, table, index, condition);
        QString sent = QStringLiteral("SELECT ") + selected + QStringLiteral(" FROM ") + table + access;
        if (p.indexed)
            sent += QStringLiteral(" IGNORE INDEX FOR ORDER BY (PRIMARY) WHERE ") + index + QStringLiteral(" AND (")
                + condition + QStringLiteral(") ORDER BY id;");
        else
            sent += QStringLiteral(" WHERE ") + condition + (grouped ? kGroup : QString()) + u';';
        return sent;
    };
    p.sql = written(shortColumns.join(QStringLiteral(", ")));
    p.joinedSql = written(joinedColumns(shortColumns));
    return p;
}

} // namespace db::searchplan
