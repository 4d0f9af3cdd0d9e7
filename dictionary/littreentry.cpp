#include "littreentry.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &quotationPattern()
{
    static const QRegularExpression re(QStringLiteral(
        "<span foreground=\"#0000CD\">(.*?)</span>(?:, <span foreground=\"#B22222\">(.*?)</span>)?"
        "(?:, <span foreground=\"#556B2F\">(.*?)</span>)?\\.?"));
    return re;
}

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
    s.remove(tags);
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

LittreEntry LittreEntry::parse(const QString &markup)
{
    LittreEntry e;
    enum class Section { Main, History, Etymology, Proverbs, Other } section = Section::Main;
    QString header;
    QStringList senses;
    QStringList etymology;
    const QStringList lines = markup.split(QLatin1Char('\n'));
    bool first = true;
    bool inLocution = false;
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
        rest.remove(quotationPattern());
        rest = rest.trimmed();
        if (first) {
            first = false;
            if (trimmed.startsWith(QLatin1String("<i>"))) {
                header = squeeze(plainText(trimmed));
                continue;
            }
        }
        if (rest.isEmpty())
            continue;
        switch (section) {
        case Section::Main: {
            const bool indented = line.startsWith(QLatin1String("    "));
            // Text after a quotation on its line continues the block the
            // quotation illustrates, a sense or a locution.
            const bool afterQuotation = trimmed.startsWith(QLatin1String("<span foreground="));
            const auto sense = senseNumberPattern().match(rest);
            if (sense.hasMatch()) {
                senses << QStringLiteral("<b>%1°</b> %2").arg(sense.captured(1), squeeze(sense.captured(2)));
                inLocution = false;
            } else if (indented) {
                e.expressions << squeeze(plainText(rest));
                inLocution = true;
            } else if (afterQuotation && inLocution && !e.expressions.isEmpty()) {
                e.expressions.last() += QLatin1Char(' ') + squeeze(plainText(rest));
            } else if (senses.isEmpty()) {
                senses << squeeze(rest);
            } else {
                senses.last() += QLatin1Char(' ') + squeeze(rest);
            }
            break;
        }
        case Section::Etymology:
            etymology << squeeze(plainText(rest));
            break;
        case Section::Proverbs:
            e.expressions << squeeze(plainText(rest));
            break;
        case Section::History:
        case Section::Other:
            break;
        }
    }

    QString html;
    if (!header.isEmpty())
        html = QStringLiteral("<p><i>%1</i></p>").arg(clip(header, kHeaderLimit).toHtmlEscaped());
    for (const QString &s : std::as_const(senses)) {
        const QString para = QStringLiteral("<p>%1</p>").arg(s);
        if (html.size() + para.size() > kDefinitionLimit) {
            if (html.size() < kDefinitionLimit / 2) {
                // keep at least the beginning of a long first sense
                const QString text = clip(plainText(s), kDefinitionLimit - html.size() - 20);
                html += QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
            } else {
                html += QStringLiteral("<p>") + QChar(0x2026) + QStringLiteral("</p>");
            }
            break;
        }
        html += para;
    }
    e.definition = html;
    e.etymology = clip(etymology.join(QLatin1Char(' ')), kEtymologyLimit);
    return e;
}
