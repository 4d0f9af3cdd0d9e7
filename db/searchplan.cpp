#include "searchplan.h"

#include "likepattern.h"
#include "postings.h"
#include "searchkeys.h"

#include <QRegularExpression>

namespace db::searchplan {

namespace {

const QString kSelect = QStringLiteral("SELECT * FROM dico WHERE ");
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

// The index of the parenthesis closing the one at `open`, literals skipped;
// -1 when there is none.
qsizetype closingParenthesis(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size();) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            QString value;
            qsizetype end = 0;
            if (!readLiteral(text, i + 1, c, &value, &end))
                return -1;
            i = end;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

// Whether the condition has OR, XOR or || outside parentheses and literals.
bool hasTopLevelOr(const QString &condition)
{
    static const QRegularExpression alternative(QStringLiteral("\\b(OR|XOR)\\b|\\|\\|"),
                                                QRegularExpression::CaseInsensitiveOption);
    const std::optional<QString> outside = withoutLiterals(condition);
    if (!outside)
        return true;
    int depth = 0;
    QString top;
    for (const QChar c : *outside) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        top += depth == 0 && c != u')' ? c : u' ';
    }
    return top.contains(alternative);
}

// "ortho LIKE <literal>" at the start of the condition: the pattern.
bool leadingOrthoLike(const QString &condition, QString *pattern)
{
    static const QString head = QStringLiteral("ortho LIKE \"");
    if (!condition.startsWith(head))
        return false;
    qsizetype end = 0;
    if (!readLiteral(condition, head.size(), u'"', pattern, &end))
        return false;
    return end == condition.size() || isSpace(condition[end]);
}

// "RIGHT(PH,R) = RIGHT(<literal>,R)" at the start: the ending compared.
bool leadingRhyme(const QString &condition, QString *ending)
{
    static const QRegularExpression head(QStringLiteral("^RIGHT\\(PH,(\\d{1,3})\\) = RIGHT\\(\""));
    const QRegularExpressionMatch m = head.match(condition);
    if (!m.hasMatch())
        return false;
    QString value;
    qsizetype end = 0;
    if (!readLiteral(condition, m.capturedEnd(), u'"', &value, &end))
        return false;
    const QString tail = QStringLiteral(",%1)").arg(m.captured(1));
    if (condition.mid(end, tail.size()) != tail)
        return false;
    const qsizetype after = end + tail.size();
    if (after != condition.size() && !isSpace(condition[after]))
        return false;
    *ending = value.right(m.captured(1).toInt());
    return true;
}

// "(inclusions) and not (exclusions) ..." of a Scrabble rack: the most times
// each letter may occur in a row the condition takes. False when a letter
// has no bound or the shape is another.
bool rackBounds(const QString &condition, int bounds[26])
{
    if (!condition.startsWith(u'('))
        return false;
    const qsizetype closeIncluded = closingParenthesis(condition, 0);
    static const QString andNot = QStringLiteral(" and not (");
    if (closeIncluded < 0 || condition.mid(closeIncluded + 1, andNot.size()).compare(andNot, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype open = closeIncluded + andNot.size();
    const qsizetype close = closingParenthesis(condition, open);
    if (close < 0)
        return false;
    const QString excluded = condition.mid(open + 1, close - open - 1);
    // Every item that the list holds excludes the rows it takes; an item of
    // one letter repeated k times bounds that letter to k - 1. Other items
    // only exclude more.
    // An item tests ortho, or ortho with ligatures and a few accented
    // letters spelled out by REPLACE (a letter counted there occurs at least
    // as often as in the key).
    static const QRegularExpression item(QStringLiteral("\\((?:ortho|REPLACE\\([^ ]*\\)) LIKE '%((?:[a-z]%)+)'\\)"));
    for (int l = 0; l < 26; ++l)
        bounds[l] = -1;
    QRegularExpressionMatchIterator it = item.globalMatch(excluded);
    while (it.hasNext()) {
        const QString letters = it.next().captured(1).remove(u'%');
        if (letters.count(letters[0]) != letters.size())
            continue;
        const int l = letters[0].unicode() - u'a';
        const int bound = int(letters.size()) - 1;
        bounds[l] = bounds[l] < 0 ? bound : std::min(bounds[l], bound);
    }
    // The items must be separated by OR only: "x AND y" would exclude less.
    QString rest = excluded;
    rest.remove(item);
    rest.remove(QStringLiteral("(ortho LIKE '% %')"));
    if (!rest.simplified().remove(QStringLiteral("OR")).trimmed().isEmpty())
        return false;
    for (int l = 0; l < 26; ++l) {
        if (bounds[l] < 0)
            return false;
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

// "SOUNDEX(ortho) LIKE SOUNDEX(<literal>)" as the first term: the same
// comparison on the column of codes, which the server filled with its own
// SOUNDEX of the spelling. The literal is kept as written, so the code
// compared is the one the statement computes, empty for a word without a
// letter.
QString soundexCondition(const QString &condition)
{
    static const QString head = QStringLiteral("SOUNDEX(ortho) LIKE SOUNDEX(");
    static const QRegularExpression nextTerm(QStringLiteral("^\\s+AND\\s"), QRegularExpression::CaseInsensitiveOption);
    if (!condition.startsWith(head) || condition.size() <= head.size())
        return {};
    const QChar quote = condition[head.size()];
    if (quote != u'"' && quote != u'\'')
        return {};
    QString value;
    qsizetype end = 0;
    if (!readLiteral(condition, head.size() + 1, quote, &value, &end) || end >= condition.size()
        || condition[end] != u')')
        return {};
    const QString rest = condition.mid(end + 1);
    if (!rest.trimmed().isEmpty() && !nextTerm.match(rest).hasMatch())
        return {};
    return QStringLiteral("sndx LIKE SOUNDEX(") + condition.mid(head.size(), end - head.size()) + u')';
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
    static const QStringList columns = {
        QStringLiteral("definition"), QStringLiteral("etymologie"), QStringLiteral("expression"),
        QStringLiteral("synonyme"),   QStringLiteral("approchant"), QStringLiteral("homonyme"),
        QStringLiteral("antonyme"),   QStringLiteral("nbanag"),     QStringLiteral("nblettre"),
        QStringLiteral("nbrime"),
    };
    return columns;
}

Plan quotationPlan(const QString &sql, const Candidates &quotationCandidates)
{
    static const QString select = QStringLiteral("SELECT * FROM citations WHERE ");
    static const QString head = select + QStringLiteral("citation LIKE ");
    if (!quotationCandidates || !sql.startsWith(head) || head.size() >= sql.size())
        return {};
    const QChar quote = sql[head.size()];
    if (quote != u'"' && quote != u'\'')
        return {};
    QString pattern;
    qsizetype end = 0;
    if (!readLiteral(sql, head.size() + 1, quote, &pattern, &end))
        return {};
    // Nothing but blanks and one semicolon may follow the literal.
    QString rest = sql.mid(end).trimmed();
    if (rest.endsWith(u';'))
        rest.chop(1);
    if (!rest.trimmed().isEmpty())
        return {};
    const std::optional<std::vector<int>> ids = quotationCandidates(pattern);
    if (!ids)
        return {};
    const QString condition = sql.mid(select.size(), end - select.size());
    Plan p;
    p.sql
        = select + postings::idCondition(*ids) + QStringLiteral(" AND (") + condition + QStringLiteral(") ORDER BY id");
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

Plan plan(const QString &sql, const QStringList &shortColumns, bool keys, const Candidates &candidates, bool soundexKey,
          const SearchTable &searchTable)
{
    if (!sql.startsWith(kSelect) || !sql.endsWith(u';'))
        return {};
    QString condition = sql.mid(kSelect.size(), sql.size() - kSelect.size() - 1);
    const bool grouped = condition.endsWith(kGroup);
    if (grouped)
        condition.chop(kGroup.size());
    if (condition.trimmed().isEmpty() || !plainCondition(condition))
        return {};

    // What may narrow the rows, in front of the condition. A statement
    // whose pattern begins with plain characters already uses the index on
    // ortho; it is left as it is. A condition that is not one AND chain
    // ("a AND b OR c") takes rows its first term does not: nothing narrows
    // it.
    // The search table, when the condition tests only columns it has; its
    // keys then stand for those of dico.
    QString table = QStringLiteral("dico");
    if (!searchTable.name.isEmpty() && !namesAny(condition, searchTable.lacking)) {
        table = searchTable.name;
        keys = searchTable.keys;
        soundexKey = searchTable.soundexKey;
    }

    QString index;
    QString like;
    if (hasTopLevelOr(condition))
        keys = soundexKey = false;
    if (keys) {
        QString ending;
        int bounds[26];
        if (leadingOrthoLike(condition, &like)) {
            const std::vector<Token> tokens = likepattern::tokens(like);
            const Shape shape = shapeOf(tokens);
            if (shape.prefix == 0 && shape.suffix >= 2)
                index = QStringLiteral("ortho_inverse LIKE ") + quotedLiteral(reversedPattern(like));
            else if (shape.prefix == 0 && candidates)
                index = candidateCondition(like, candidates);
        } else if (leadingRhyme(condition, &ending)) {
            while (ending.endsWith(u' '))
                ending.chop(1);
            if (!ending.isEmpty()) {
                std::vector<Token> tokens;
                for (QChar c : ending)
                    tokens.push_back({c, false});
                std::reverse(tokens.begin(), tokens.end());
                index = QStringLiteral("PH_inverse LIKE ") + quotedLiteral(patternText(tokens) + u'%');
            }
        } else if (rackBounds(condition, bounds)) {
            QStringList rackKeys = subsetKeys(bounds, kMaxRackKeys);
            if (!rackKeys.isEmpty()) {
                QStringList quoted{QStringLiteral("\"\"")};
                for (const QString &key : std::as_const(rackKeys))
                    quoted << u'"' + key + u'"';
                index = QStringLiteral("lettres IN (") + quoted.join(u',') + u')';
            }
        }
    }

    if (index.isEmpty() && soundexKey)
        index = soundexCondition(condition);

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
    auto statement = [&](const QString &selected) {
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
    p.sql = statement(shortColumns.join(QStringLiteral(", ")));
    p.joinedSql = statement(joinedColumns(shortColumns));
    return p;
}

} // namespace db::searchplan
