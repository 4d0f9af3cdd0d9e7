/*
 * Turns the markup of one article into a LittreEntry. parse walks the lines once, and the section
 * it is in decides where each text goes: senses, locutions, etymology or nowhere. A second step
 * builds the HTML definition from the collected senses under the length limits of the class.
 * plainText decodes entities while senseMarkup leaves them encoded, so whatever went through
 * plainText must be escaped again before it joins the HTML. Nothing is kept between two calls but
 * the compiled patterns.
 */
#include "littreentry.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Captures text, author and work as groups 1 to 3. Author and work are optional independently of
// each other, and a missing one comes back as an empty capture. The full stop after the last span
// belongs to the match, so removing the match leaves no lone stop behind.
const QRegularExpression &quotationPattern()
{
    static const QRegularExpression re(
        QStringLiteral("<span foreground=\"#0000CD\">(.*?)</span>(?:, <span foreground=\"#B22222\">(.*?)</span>)?"
                       "(?:, <span foreground=\"#556B2F\">(.*?)</span>)?\\.?"));
    return re;
}

// The title must fill the whole trimmed line; a big bold word inside a sentence does not open a
// section.
const QRegularExpression &sectionPattern()
{
    static const QRegularExpression re(QStringLiteral("^<b><big>(.*?)</big></b>\\s*$"));
    return re;
}

const QRegularExpression &senseNumberPattern()
{
    static const QRegularExpression re(QStringLiteral("^<b>(\\d+)°</b>\\s*(.*)$"));
    return re;
}

QString squeeze(const QString &s)
{
    return s.simplified();
}

// Cuts at the last space within the limit, or in mid-word when that space lies in the first half
// or there is none. The ellipsis counts: with limit 10, "abcdefgh ijkl" has its space at 8 and
// gives "abcdefgh…", 9 characters, and a text without spaces gives 9 characters plus the ellipsis.
QString clip(const QString &s, int limit)
{
    if (s.size() <= limit)
        return s;
    qsizetype cut = s.lastIndexOf(QLatin1Char(' '), limit - 1);
    if (cut < limit / 2)
        cut = limit - 1;
    return s.left(cut) + QChar(0x2026);
}

} // namespace

QString LittreEntry::plainText(const QString &markup)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString s = markup;
    // Tags go before the entities are decoded, or a decoded "<" could be taken for the start of a
    // tag.
    s.remove(tags);
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand comes last: "&amp;lt;" must end as the literal "&lt;" and not be decoded twice
    // into "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

QString LittreEntry::senseMarkup(const QString &markup)
{
    // Every tag but bold and italics goes; those stay when they pair up.
    static const QRegularExpression otherTags(QStringLiteral("<(?!/?[bi]>)[^>]*>"));
    QString s = markup;
    s.remove(otherTags);
    for (const char *tag : {"b", "i"}) {
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const QString close = QStringLiteral("</%1>").arg(QLatin1String(tag));
        // Only the numbers of opening and closing tags are compared, not their nesting. "<b>un
        // <i>mot</b>" keeps its bold (1 and 1) and loses its italics (1 and 0).
        if (s.count(open) != s.count(close)) {
            s.remove(open);
            s.remove(close);
        }
    }
    return squeeze(s);
}

QString LittreEntry::shortHeader(const QString &header)
{
    if (header.size() <= kHeaderLimit)
        return header;
    // "(bon, bo-n'. L'n ne se lie pas ...) adj.": the note is cut, the class
    // stays; the note may hold parentheses of its own ("(remédier)").
    qsizetype close = -1;
    if (header.startsWith(QLatin1Char('('))) {
        // Finds the parenthesis that closes the first one: in "(a (b) c) adj." the depth goes 1,
        // 2, 1, 0 and close is 8. If it never returns to 0, close stays -1 and the class pattern
        // below is tried.
        int depth = 0;
        for (qsizetype i = 0; i < header.size() && close < 0; ++i) {
            if (header[i] == QLatin1Char('('))
                ++depth;
            else if (header[i] == QLatin1Char(')') && --depth == 0)
                close = i;
        }
    }
    if (close > 0) {
        // With the tail "adj." the note gets 160 - 4 - 3 = 153 characters; the 3 are the two
        // parentheses and the space, so the whole stays within 160. A tail of 80 characters or
        // more is no plain word class and is left to the pattern below.
        const QString tail = header.mid(close + 1).trimmed();
        if (tail.size() < kHeaderLimit / 2)
            return QLatin1Char('(') + clip(header.mid(1, close - 1), kHeaderLimit - int(tail.size()) - 3)
                + (tail.startsWith(QLatin1Char(',')) ? QStringLiteral(")") : QStringLiteral(") ")) + tail;
    }
    // "(ba-tr'), je bats, tu bats, ... v. a.": the conjugation is cut, the
    // class at the end is kept, however written ("adj." last, "v.n.",
    // "v réfl.").
    static const QRegularExpression classAtTheEnd(
        QStringLiteral("[\\s,;.)](?:v|s|adj|adv|part|loc|prép|conj|interj|pron)(?:\\.\\s?[a-zé]+\\.?|\\s[a-zé]+\\.|\\.)"
                       "(?:\\s[^;()]{0,60})?$"));
    const auto m = classAtTheEnd.match(header);
    if (m.hasMatch()) {
        // The match begins with the separator before the class, which mid(1) drops; a single space
        // takes its place in the result, hence the 1 in the budget.
        const QString tail = m.captured(0).mid(1).trimmed();
        return clip(header.left(m.capturedStart()), kHeaderLimit - int(tail.size()) - 1) + QLatin1Char(' ') + tail;
    }
    return clip(header, kHeaderLimit);
}

namespace {

// The first sentence of a sense, for the overview of the later senses.
QString gloss(const QString &sense)
{
    static const QRegularExpression number(QStringLiteral("^<b>\\d+°</b> "));
    const auto m = number.match(sense);
    const QString head = m.hasMatch() ? m.captured(0) : QString();
    const QString text = LittreEntry::plainText(sense.mid(head.size()));
    // The search starts at character 10 so that an early abbreviation does not pass for a
    // sentence: in "T. de marine. Corde" the stop at 1 is skipped and the one at 12 ends the
    // gloss. Without any such stop the whole text is taken, then clipped.
    qsizetype end = text.indexOf(QLatin1String(". "), 10);
    QString first = end > 0 ? text.left(end + 1) : text;
    // The number in front is markup and stays outside both the clipping and the escaping; the text
    // was decoded by plainText and needs the escaping.
    return head + clip(first, LittreEntry::kGlossLimit).toHtmlEscaped();
}

} // namespace

LittreEntry LittreEntry::parse(const QString &markup)
{
    LittreEntry e;
    enum class Section { Main, History, Etymology, Proverbs, Other } section = Section::Main;
    QStringList senses;
    QHash<int, QString> summary; // the table of senses that opens long articles, by number
    QStringList etymology;
    const QStringList lines = markup.split(QLatin1Char('\n'));
    bool first = true;
    bool inLocution = false;
    bool inSummary = false;
    for (const QString &rawLine : lines) {
        const QString line = rawLine;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const auto sec = sectionPattern().match(trimmed);
        if (sec.hasMatch()) {
            const QString name = sec.captured(1);
            if (name == QLatin1String("HISTORIQUE"))
                section = Section::History;
            else if (name.startsWith(QStringLiteral("ÉTYMOLOGIE")))
                section = Section::Etymology;
            else if (name.startsWith(QLatin1String("PROVERBE")))
                section = Section::Proverbs;
            else
                section = Section::Other;
            first = false;
            // A section title also ends a table of senses whose closing tag never came; otherwise
            // the rest of the article would be swallowed as summary.
            inSummary = false;
            continue;
        }
        // Only the first line that is not blank can be the header. If it does not start in italics
        // it goes on as ordinary text and may become the first sense.
        if (first) {
            first = false;
            if (trimmed.startsWith(QLatin1String("<i>"))) {
                e.header = squeeze(plainText(trimmed));
                continue;
            }
        }
        // Long articles open with a table of their senses, in small type.
        if (section == Section::Main && senses.isEmpty() && trimmed.startsWith(QLatin1String("<small>"))) {
            inSummary = true;
        }
        if (inSummary) {
            // The tags are stripped first, so an entry on the same line as "<small>" is found too.
            // A number met twice keeps its later text.
            static const QRegularExpression numbered(QStringLiteral("^(\\d+)°\\s*(.*)$"));
            const auto m = numbered.match(plainText(trimmed).trimmed());
            if (m.hasMatch())
                summary.insert(m.captured(1).toInt(), squeeze(m.captured(2)));
            if (trimmed.contains(QLatin1String("</small>")))
                inSummary = false;
            continue;
        }
        // Quotations, taken out of the line.
        QString rest = trimmed;
        if (section != Section::History) {
            auto it = quotationPattern().globalMatch(trimmed);
            while (it.hasNext()) {
                const auto m = it.next();
                Quotation q;
                q.text = squeeze(plainText(m.captured(1)));
                q.author = squeeze(plainText(m.captured(2)));
                q.work = squeeze(plainText(m.captured(3)));
                if (!q.text.isEmpty())
                    e.quotations.push_back(std::move(q));
            }
        }
        // Removes exactly what the loop above collected, so a line holding nothing but quotations
        // ends here and leaves inLocution as it was for the line after it.
        rest.remove(quotationPattern());
        rest = rest.trimmed();
        if (rest.isEmpty())
            continue;
        switch (section) {
        case Section::Main: {
            // Captures one word after the phrase, its article skipped: "opposé à la ville" gives
            // "ville". The word must end at a space, a punctuation mark or the end of the text, so
            // "opposé à quelqu'un" gives nothing rather than "quelqu".
            static const QRegularExpression
                opposite(QStringLiteral("(?:il est opposé à|il s'oppose à|est l'opposé d[eu]|c'est le contraire d[eu]"
                                        // "Charnel, opposé à spirituel", "L'altruisme est opposé à l'égoïsme",
                                        // "le contraire de"; not "contraire à" (against).
                                        "|(?:^|, |\\best )opposée?s? à|(?:^|[.°] )(?:le contraire|l'opposé) d[eu])"
                                        "\\s+(?:l'|la |le |les |aux? |un |une )?"
                                        "([\\w-]+)([\\s,.;:)]|$)"),
                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            auto o = opposite.globalMatch(plainText(rest));
            while (o.hasNext()) {
                const QString word = o.next().captured(1).toLower();
                if (!e.opposites.contains(word))
                    e.opposites << word;
            }
            // Read from the raw line, since trimming has removed the indentation from the other
            // copy.
            const bool indented = line.startsWith(QLatin1String("    "));
            // Text after a quotation on its line continues the block the
            // quotation illustrates, a sense or a locution.
            const bool afterQuotation = trimmed.startsWith(QLatin1String("<span foreground="));
            const auto sense = senseNumberPattern().match(rest);
            // The order of these tests matters: a number wins over the indentation, and the first
            // block becomes a sense even when indented. That also guarantees that senses.last()
            // exists in the final branch.
            if (sense.hasMatch()) {
                senses << QStringLiteral("<b>%1°</b> %2").arg(sense.captured(1), senseMarkup(sense.captured(2)));
                inLocution = false;
            } else if (senses.isEmpty()) {
                // An article of one sense does not number it: its first
                // block is that sense, indented like the locutions after it.
                senses << senseMarkup(rest);
                inLocution = false;
            } else if (indented) {
                e.expressions << squeeze(plainText(rest));
                inLocution = true;
            } else if (afterQuotation && inLocution && !e.expressions.isEmpty()) {
                e.expressions.last() += QLatin1Char(' ') + squeeze(plainText(rest));
            } else {
                senses.last() += QLatin1Char(' ') + senseMarkup(rest);
            }
            break;
        }
        case Section::Etymology: etymology << squeeze(plainText(rest)); break;
        case Section::Proverbs: e.expressions << squeeze(plainText(rest)); break;
        case Section::History:
        case Section::Other: break;
        }
    }

    e.quotationCount = int(e.quotations.size());
    static const QRegularExpression firstParenthesis(QStringLiteral("^\\(([^)]*)\\)"));
    const auto p = firstParenthesis.match(e.header);
    if (p.hasMatch())
        e.pronunciation = p.captured(1).trimmed();

    QString html;
    if (!e.header.isEmpty())
        html = QStringLiteral("<p><i>%1</i></p>").arg(shortHeader(e.header).toHtmlEscaped());
    bool overview = false;
    qsizetype overviewLimit = kOverviewLimit;
    for (qsizetype i = 0; i < senses.size(); ++i) {
        QString para = QStringLiteral("<p>%1</p>").arg(senses[i]);
        // Once a sense does not fit, all later ones are shortened too, even if one would fit
        // whole. With 550 characters so far, a paragraph of 100 makes 650, over 600, and starts
        // the overview.
        if (i > 0 && !overview && html.size() + para.size() > kDefinitionLimit)
            overview = true;
        if (overview) {
            static const QRegularExpression number(QStringLiteral("^<b>(\\d+)°</b> "));
            const auto n = number.match(senses[i]);
            // The article's own table of senses is preferred to the first sentence; a sense
            // without a number, or one absent from the table, falls back to gloss.
            const QString fromSummary = n.hasMatch() ? summary.value(n.captured(1).toInt()) : QString();
            para = QStringLiteral("<p>%1</p>")
                       .arg(fromSummary.isEmpty() ? gloss(senses[i])
                                                  : n.captured(0) + clip(fromSummary, kGlossLimit).toHtmlEscaped());
            // The closing ellipsis paragraph is added beyond the limit, so a cut definition may
            // exceed it by 8 characters.
            if (html.size() + para.size() > overviewLimit) {
                html += QStringLiteral("<p>") + QChar(0x2026) + QStringLiteral("</p>");
                break;
            }
        }
        html += para;
        if (i == 0) // a long first sense leaves room for a short overview
            overviewLimit = std::max<qsizetype>(kOverviewLimit, html.size() + (kOverviewLimit - kDefinitionLimit));
    }
    e.definition = html;
    e.etymology = clip(etymology.join(QLatin1Char(' ')), kEtymologyLimit);
    return e;
}
