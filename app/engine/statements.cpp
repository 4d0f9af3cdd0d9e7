#include "statements.h"

#include "rhyme.h"
#include "textutils.h"
#include "tiles.h"

namespace search {

namespace {

const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kSelect = QStringLiteral("SELECT * FROM dico WHERE ");
// No tile lays a hyphen, an apostrophe or a space.
const QString kNoMarks = QStringLiteral(" and not (ortho LIKE '%-%' OR ortho LIKE '%''%' OR ortho LIKE '% %')");

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

QString EscapeLiteral(const QString &text)
{
    QString escaped = text;
    TextUtils::ReplaceAllNoCase(escaped, QStringLiteral("\\"), QStringLiteral("\\\\"));
    TextUtils::ReplaceAllNoCase(escaped, QStringLiteral("\""), QStringLiteral("\\\""));
    TextUtils::ReplaceAllNoCase(escaped, QStringLiteral("@"), QStringLiteral("\\@"));
    return escaped;
}

void AppendItem(QString &list, const QString &item, const QString &separator)
{
    if (!list.isEmpty())
        list += u' ' + separator + u' ';
    list += item;
}

void BuildFilters(const Filters &filters, WorkingTexts &texts)
{
    const QString orSeparator = QStringLiteral("OR");
    if (filters.rootsOnly)
        texts.sqlFiltre += QStringLiteral(" AND ortho = lemme ");

    QString genders;
    if (filters.masculine)
        AppendItem(genders, QStringLiteral("genre like \"%m%\""), orSeparator);
    if (filters.feminine)
        AppendItem(genders, QStringLiteral("genre like \"%f%\""), orSeparator);
    if (filters.noGender)
        AppendItem(genders, QStringLiteral("genre like \"\""), orSeparator);
    if (!genders.isEmpty())
        texts.sqlFiltre += QStringLiteral(" AND (") + genders + u')';

    QString classes;
    // Every word belongs to one box: adjectives of every kind ("ADJ:pos",
    // "ADJ:num") to "Adjectif", and the classes no box names (conjunctions,
    // articles, pronouns, prepositions) to "Non défini" with the words of no
    // class, so that "et", "le" or "à" can be found.
    const struct
    {
        bool on;
        const char *code;
    } codes[] = {{filters.noun, "NOM"},      {filters.adjective, "ADJ%"}, {filters.adverb, "ADV"},
                 {filters.auxiliary, "AUX"}, {filters.verb, "VER"},       {filters.onomatopoeia, "ONO"}};
    for (const auto &code : codes) {
        if (code.on)
            AppendItem(classes, QStringLiteral("cgram like \"%1\"").arg(QLatin1String(code.code)), orSeparator);
    }
    if (filters.noClass)
        AppendItem(classes,
                   QStringLiteral(
                       "(cgram not like \"ADJ%\" and cgram not in (\"NOM\",\"ADV\",\"AUX\",\"VER\",\"ONO\")) "),
                   orSeparator);
    if (!classes.isEmpty())
        texts.sqlFiltre += QStringLiteral(" AND (") + classes + u')';

    // The spins name the shortest and the longest words to list, both
    // included; the comparisons stay strict.
    texts.sqlFiltre += QStringLiteral(" AND nblettre > %1 AND nblettre < %2 ")
                           .arg(filters.minLetters - 1)
                           .arg(filters.maxLetters + 1);
    texts.sqlFiltre += SyllableCondition(filters.minSyllables, filters.maxSyllables);
    if (filters.oneRowPerForm)
        texts.sqlGroupe += QStringLiteral(" GROUP BY ortho");
}

QString SyllableCondition(int minSyllables, int maxSyllables)
{
    QString condition;
    if (minSyllables > 0)
        condition += QStringLiteral(" AND nbsyll >= %1").arg(minSyllables);
    if (maxSyllables > 0)
        condition += QStringLiteral(" AND nbsyll <= %1").arg(maxSyllables);
    return condition.isEmpty() ? condition : condition + u' ';
}

QString PronunciationLookup(const QString &escapedWord)
{
    // The pronunciations of the entries spelled exactly as typed (accents
    // and case included) come first; LIKE alone ignores accents, so that
    // "aimé" would otherwise rhyme as "aime".
    const QString select = QStringLiteral("SELECT DISTINCT(PH) as DPh, nbrime FROM dico WHERE ortho LIKE ");
    return u'(' + select + quoted(escapedWord) + QStringLiteral(" AND BINARY ortho = ") + quoted(escapedWord)
        + QStringLiteral(") UNION (") + select + quoted(escapedWord) + QStringLiteral(");");
}

QString RhymeStatement(const QString &escapedPronunciation, int richness, const WorkingTexts &texts)
{
    const QString r = QString::number(richness);
    return kSelect + QStringLiteral("RIGHT(PH,") + r + QStringLiteral(") = RIGHT(") + quoted(escapedPronunciation)
        + u',' + r + QStringLiteral(") ") + texts.tail();
}

QString WordStatement(Mode mode, const QString &typedWord, int richness, const WorkingTexts &texts)
{
    const QString word = EscapeLiteral(typedWord);
    const QString like = kSelect + QStringLiteral("ortho LIKE ");
    switch (mode) {
    case WrittenRhyme: {
        const QString ending = typedWord.size() > richness ? typedWord.right(std::max(richness, 0)) : typedWord;
        return like + quoted(u'%' + EscapeLiteral(ending)) + texts.tail();
    }
    case EndingWith: return like + quoted(u'%' + word) + texts.tail();
    case StartingWith: return like + quoted(word + u'%') + texts.tail();
    case Containing: return like + quoted(u'%' + word + u'%') + texts.tail();
    case Definition: return like + quoted(word) + texts.tail();
    case SoundsLike:
        return kSelect + QStringLiteral("SOUNDEX(ortho) LIKE SOUNDEX(") + quoted(word) + u')' + texts.tail();
    default: return {};
    }
}

QString ScrabbleStatement(const QString &escapedWord, int minLetters, int maxLetters, WorkingTexts &texts,
                          QString *sortedLetters)
{
    // Ligatures split (œ is laid as o and e), accents folded, then only A
    // to Z lowered.
    QString w = escapedWord;
    w.replace(u'œ', QStringLiteral("oe")).replace(u'Œ', QStringLiteral("OE"));
    w.replace(u'æ', QStringLiteral("ae")).replace(u'Æ', QStringLiteral("AE"));
    w = TextUtils::FoldAccents(w);
    for (QChar &c : w) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }

    const int e = std::min(int(w.size()), maxLetters);
    // minLetters is the shortest word to list, included.
    texts.sqlLongueur = QStringLiteral(" and nblettre > %1 and nblettre <= %2 ").arg(minLetters - 1).arg(e);

    QString s;
    for (QChar letter : kAlphabet) {
        for (QChar c : w) {
            if (c == letter)
                s += c;
        }
    }
    if (sortedLetters)
        *sortedLetters = s;

    const int blanks = BlankCount(w);
    if (blanks > 0) {
        // How many letters of the word the rack lacks: for each letter, 1
        // when the word holds it once more than the rack, 2 when twice
        // more... up to one more than there are blanks, enough to tell a
        // word that needs too many. Nested, so that a letter the word does
        // not hold costs one comparison. The length bound comes first: it
        // is the cheapest and discards the most.
        QString lacking;
        for (QChar letter : kAlphabet) {
            const int held = int(s.count(letter));
            QString term;
            for (int extra = blanks + 1; extra >= 1; --extra) {
                QString pattern = QStringLiteral("%");
                for (int i = 0; i < held + extra; ++i)
                    pattern += QString(letter) + u'%';
                const QString like = tiles::rackLetterSql(letter, QStringLiteral("ortho")) + QStringLiteral(" LIKE '")
                    + pattern + u'\'';
                term = term.isEmpty()
                    ? u'(' + like + u')'
                    : QStringLiteral("IF(") + like + QStringLiteral(", 1 + ") + term + QStringLiteral(", 0)");
            }
            AppendItem(lacking, term, QStringLiteral("+"));
        }
        return kSelect + texts.sqlLongueur.mid(5) + QStringLiteral("and (") + lacking + QStringLiteral(") <= ")
            + QString::number(blanks) + kNoMarks + texts.sqlFiltre + texts.sqlGroupe + u';';
    }

    const QString orSeparator = QStringLiteral("OR");
    QString included;
    QString excluded;
    for (QChar letter : kAlphabet) {
        const int count = int(s.count(letter));
        const QString l(letter);
        // "(ortho LIKE '%", or the same on the spelling as it is laid for
        // the letters a ligature stands for.
        const QString open = u'(' + tiles::rackLetterSql(letter, QStringLiteral("ortho")) + QStringLiteral(" LIKE '%");
        if (count == 0) {
            AppendItem(excluded, open + l + QStringLiteral("%')"), orSeparator);
            continue;
        }
        AppendItem(included, open + l + QStringLiteral("%')"), orSeparator);
        if (count == 1) {
            AppendItem(excluded, open + l + u'%' + l + QStringLiteral("%')"), orSeparator);
        } else {
            if (!excluded.isEmpty())
                excluded += QStringLiteral(" OR ");
            excluded += u' ' + open;
            for (int i = 0; i < count + 1; ++i)
                excluded += l + u'%';
            excluded += QStringLiteral("')");
        }
    }
    return kSelect + u'(' + included + QStringLiteral(") and not (") + excluded + u')' + kNoMarks + texts.sqlLongueur
        + texts.sqlFiltre + texts.sqlGroupe + u';';
}

int BlankCount(const QString &rack)
{
    return int(rack.count(u'?'));
}

bool RackHasLetters(const QString &rack)
{
    for (const QChar c : TextUtils::FoldAccents(rack)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'?')
            return true;
    }
    return false;
}

QString CrosswordStatement(const QString &cells, WorkingTexts &texts)
{
    // One letter a cell, on the spelling as the grid is filled: the first
    // condition, on the spelling as written, only lets an index narrow the
    // rows.
    const QString pattern = tiles::cellPattern(cells);
    texts.sqlLongueur.clear();
    return kSelect + QStringLiteral("ortho LIKE ") + quoted(tiles::writtenPatternFor(pattern)) + QStringLiteral(" and ")
        + tiles::cellSpellingSql(QStringLiteral("ortho")) + QStringLiteral(" LIKE ") + quoted(EscapeLiteral(pattern))
        + texts.sqlFiltre + texts.sqlGroupe + u';';
}

QString EmptyResult()
{
    return QStringLiteral("SELECT * FROM dico LIMIT 0;");
}

QString DictionaryCount()
{
    return QStringLiteral("SELECT COUNT(*) AS NbMot FROM dico LIMIT 1;");
}

QString AnagramLookup(const QString &escapedWord)
{
    return QStringLiteral("SELECT liste FROM anagrammes WHERE ortho = ") + quoted(escapedWord) + u';';
}

QString QuotationLookup(const QString &escapedWord)
{
    return QStringLiteral("SELECT * FROM citations WHERE citation LIKE ") + quoted(u'%' + escapedWord + u'%') + u';';
}

Statement StatementOf(const Request &request, WorkingTexts &texts, QString *sortedLetters)
{
    texts.clear();
    if (request.mode != Definition)
        BuildFilters(request.filters, texts);
    Statement statement;
    statement.request = request;
    switch (request.mode) {
    case PhoneticRhyme: {
        // The rhyme always takes the pronunciation's last vowel: the richness
        // is raised to reach it, and the request says what is compared.
        statement.request.richness = rhyme::RhymeLength(request.pronunciation, request.richness);
        WorkingTexts rhymeTexts = texts;
        rhymeTexts.sqlFiltre += rhyme::FilterConditions(request.word, request.pronunciation,
                                                        request.filters.sameRhymeGender, request.filters.eyeRhyme);
        statement.sql = RhymeStatement(EscapeLiteral(request.pronunciation), statement.request.richness, rhymeTexts);
        break;
    }
    case Scrabble:
        statement.sql = ScrabbleStatement(EscapeLiteral(request.word), request.filters.minLetters,
                                          request.filters.maxLetters, texts, sortedLetters);
        break;
    case Crossword: statement.sql = CrosswordStatement(request.cells, texts); break;
    default: statement.sql = WordStatement(request.mode, request.word, request.richness, texts); break;
    }
    // Every search statement is the selection, its condition, the grouping
    // and ";", as written above.
    const QString end = texts.sqlGroupe + u';';
    if (statement.sql.startsWith(kSelect) && statement.sql.endsWith(end))
        statement.condition = statement.sql.mid(kSelect.size(), statement.sql.size() - kSelect.size() - end.size());
    return statement;
}

QStringList CharacterSetStatements()
{
    return {QStringLiteral("SET character_set_results = latin1;"), QStringLiteral("SET character_set_client = latin1;"),
            QStringLiteral("SET character_set_connection = latin1;")};
}

} // namespace search
