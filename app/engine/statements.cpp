#include "statements.h"

#include "textutils.h"

namespace search {

namespace {

const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kSelect = QStringLiteral("SELECT * FROM dico WHERE ");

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
    // Accents folded, then only A to Z lowered.
    QString w = TextUtils::FoldAccents(escapedWord);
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
                const QString like = QStringLiteral("ortho LIKE '") + pattern + u'\'';
                term = term.isEmpty()
                    ? u'(' + like + u')'
                    : QStringLiteral("IF(") + like + QStringLiteral(", 1 + ") + term + QStringLiteral(", 0)");
            }
            AppendItem(lacking, term, QStringLiteral("+"));
        }
        return kSelect + texts.sqlLongueur.mid(5) + QStringLiteral("and (") + lacking + QStringLiteral(") <= ")
            + QString::number(blanks) + QStringLiteral(" and not (ortho LIKE '% %')") + texts.sqlFiltre
            + texts.sqlGroupe + u';';
    }

    const QString orSeparator = QStringLiteral("OR");
    QString included;
    QString excluded;
    for (QChar letter : kAlphabet) {
        const int count = int(s.count(letter));
        const QString l(letter);
        if (count == 0) {
            AppendItem(excluded, QStringLiteral("(ortho LIKE '%") + l + QStringLiteral("%')"), orSeparator);
            continue;
        }
        AppendItem(included, QStringLiteral("(ortho LIKE '%") + l + QStringLiteral("%')"), orSeparator);
        if (count == 1) {
            AppendItem(excluded, QStringLiteral("(ortho LIKE '%") + l + u'%' + l + QStringLiteral("%')"), orSeparator);
        } else {
            if (!excluded.isEmpty())
                excluded += QStringLiteral(" OR ");
            excluded += QStringLiteral(" (ortho LIKE '%");
            for (int i = 0; i < count + 1; ++i)
                excluded += l + u'%';
            excluded += QStringLiteral("')");
        }
    }
    excluded += QStringLiteral(" OR (ortho LIKE '% %')");
    return kSelect + u'(' + included + QStringLiteral(") and not (") + excluded + u')' + texts.sqlLongueur
        + texts.sqlFiltre + texts.sqlGroupe + u';';
}

int BlankCount(const QString &rack)
{
    return int(rack.count(u'?'));
}

QString CrosswordStatement(const QString &cells, WorkingTexts &texts)
{
    QString pattern = cells;
    const int length = int(pattern.size());
    pattern.replace(u' ', u'_');
    texts.sqlLongueur = QStringLiteral(" and nblettre = %1 ").arg(length);
    return kSelect + QStringLiteral("ortho LIKE ") + quoted(EscapeLiteral(pattern)) + texts.sqlLongueur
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

QStringList CharacterSetStatements()
{
    return {QStringLiteral("SET character_set_results = latin1;"), QStringLiteral("SET character_set_client = latin1;"),
            QStringLiteral("SET character_set_connection = latin1;")};
}

} // namespace search
