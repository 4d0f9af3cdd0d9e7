/*
 * Turns the text of an affix table into strip-and-add rules grouped by flag, then applies them to
 * dictionary lines to produce written forms, each with a lemma and morphological fields. Loading
 * has to come first, because expansion splits flags and looks up rules with the state that loading
 * fills in. A line yields the bare word, then its suffixed forms, then its prefixed forms, which
 * can take suffixes in turn. Suffixes go one level deep: a suffix rule's own continuation flags
 * are consulted only for the forbidden flag.
 */
#include "affixexpander.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

static QStringList splitFields(const QString &line)
{
    return line.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
}

bool AffixExpander::loadAffixes(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    return loadAffixesFromText(QString::fromUtf8(file.readAll()));
}

// Replaces the rules of an earlier load and skips lines it doesn't recognise. The result is true
// once at least one affix header was accepted, even if no rule followed it.
bool AffixExpander::loadAffixesFromText(const QString &text)
{
    m_affixes.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QStringList f = splitFields(raw.trimmed());
        if (f.isEmpty() || f[0].startsWith(QLatin1Char('#')))
            continue;
        if (f[0] == QLatin1String("FLAG") && f.size() > 1) {
            // Order in the text matters: continuation flags are split by the mode known when their
            // rule is read, so this directive must precede such rules.
            m_longFlags = f[1] == QLatin1String("long");
        } else if (f[0] == QLatin1String("NEEDAFFIX") && f.size() > 1) {
            m_needAffix = f[1];
        } else if (f[0] == QLatin1String("FORBIDDENWORD") && f.size() > 1) {
            m_forbidden = f[1];
        } else if ((f[0] == QLatin1String("SFX") || f[0] == QLatin1String("PFX")) && f.size() >= 4) {
            const bool suffix = f[0] == QLatin1String("SFX");
            const QString &flag = f[1];
            bool isNumber = false;
            f[3].toInt(&isNumber);
            // A header such as "SFX S Y 4" has exactly four fields, while a rule such as "SFX S y
            // ies [^aeiou]y" has at least five. The count only helps to recognise the header; it
            // isn't compared with the number of rules.
            if (f.size() == 4 && isNumber && (f[2] == QLatin1String("Y") || f[2] == QLatin1String("N"))) {
                Affix &a = m_affixes[flag];
                a.suffix = suffix;
                a.cross = f[2] == QLatin1String("Y");
                continue;
            }
            if (f.size() < 5 || !m_affixes.contains(flag))
                continue;
            Rule r;
            r.strip = f[2] == QLatin1String("0") ? QString() : f[2];
            QString add = f[3];
            const qsizetype slash = add.indexOf(QLatin1Char('/'));
            if (slash >= 0) {
                r.continuation = splitFlags(add.mid(slash + 1));
                add.truncate(slash);
            }
            // Tested after the slash part is cut off, so "0/AB" also means that nothing is added.
            r.add = add == QLatin1String("0") ? QString() : add;
            r.condition = parseCondition(f[4]);
            r.morph = f.mid(5);
            m_affixes[flag].rules.push_back(std::move(r));
        }
    }
    return !m_affixes.isEmpty();
}

QStringList AffixExpander::splitFlags(const QString &flags) const
{
    QStringList out;
    if (m_longFlags) {
        // In pairs, "A1B2" gives "A1" and "B2"; an odd last character is dropped.
        for (qsizetype i = 0; i + 1 < flags.size(); i += 2)
            out << flags.mid(i, 2);
    } else {
        for (QChar c : flags)
            out << QString(c);
    }
    return out;
}

// Gives one entry per character position: "[^aeiou]y" becomes "[^aeiou]" and "y". The lone "."
// gives an empty list, which conditionHolds accepts for every word.
QList<QString> AffixExpander::parseCondition(const QString &text)
{
    QList<QString> classes;
    if (text == QLatin1String("."))
        return classes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('[')) {
            const qsizetype end = text.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                break;
            classes << text.mid(i, end - i + 1);
            i = end;
        } else {
            classes << QString(text[i]);
        }
    }
    return classes;
}

bool AffixExpander::matchClass(const QString &cls, QChar c)
{
    if (cls == QLatin1String("."))
        return true;
    if (cls.size() > 1 && cls.startsWith(QLatin1Char('['))) {
        const bool negate = cls.size() > 2 && cls[1] == QLatin1Char('^');
        // Cuts off the brackets and the caret: "[^ae]" has 5 characters, so 5 - 3 = 2 are taken
        // from index 2, giving "ae".
        const QString set = cls.mid(negate ? 2 : 1, cls.size() - (negate ? 3 : 2));
        return set.contains(c) != negate;
    }
    return cls.size() == 1 && cls[0] == c;
}

bool AffixExpander::conditionHolds(const Rule &rule, const QString &word, bool suffix) const
{
    const qsizetype n = rule.condition.size();
    if (n == 0)
        return true;
    if (word.size() < n)
        return false;
    // A suffix condition is aligned with the end of the word: two classes against "try" start at 3
    // - 2 = 1 and compare "r" and "y".
    const qsizetype start = suffix ? word.size() - n : 0;
    for (qsizetype i = 0; i < n; ++i)
        if (!matchClass(rule.condition[i], word[start + i]))
            return false;
    return true;
}

void AffixExpander::addSuffixed(const QString &stem, const QString &lemma, const QStringList &stemMorph,
                                const QStringList &flags, std::vector<Form> &out) const
{
    for (const QString &flag : flags) {
        const auto it = m_affixes.constFind(flag);
        if (it == m_affixes.constEnd() || !it->suffix)
            continue;
        for (const Rule &r : it->rules) {
            // The condition sees the stem before anything is stripped: "try" meets "[^aeiou]y",
            // then loses "y" and gains "ies" to become "tries".
            if (!stem.endsWith(r.strip) || !conditionHolds(r, stem, true))
                continue;
            if (r.continuation.contains(m_forbidden) && !m_forbidden.isEmpty())
                continue;
            Form f;
            f.form = stem.left(stem.size() - r.strip.size()) + r.add;
            f.lemma = lemma;
            f.morph = stemMorph + r.morph;
            out.push_back(std::move(f));
        }
    }
}

std::vector<AffixExpander::Form> AffixExpander::expandLine(const QString &line) const
{
    std::vector<Form> out;
    const QStringList f = splitFields(line.trimmed());
    if (f.isEmpty())
        return out;
    QString word = f[0];
    QStringList flags;
    // The search starts at index 1, so a slash as the first character belongs to the word.
    const qsizetype slash = word.indexOf(QLatin1Char('/'), 1);
    if (slash > 0) {
        flags = splitFlags(word.mid(slash + 1));
        word.truncate(slash);
    }
    QStringList morph = f.mid(1);
    if (!m_forbidden.isEmpty() && flags.contains(m_forbidden))
        return out;
    QString lemma = word;
    // Without an "st:" field the word is its own lemma; with several, the last one wins.
    for (const QString &m : std::as_const(morph))
        if (m.startsWith(QLatin1String("st:")))
            lemma = m.mid(3);

    // The need-affix flag holds back only the bare word; its affixed forms are still produced
    // below.
    if (m_needAffix.isEmpty() || !flags.contains(m_needAffix))
        out.push_back({word, lemma, morph});
    const bool symbol
        = std::any_of(flags.cbegin(), flags.cend(), [this](const QString &flag) { return isSymbolPrefix(flag); });
    addSuffixed(word, lemma, morph, flags, out);

    // Prefixes that make a new word (unit multiples and the like); those
    // that add an elided article carry an apostrophe and are left out.
    for (const QString &flag : std::as_const(flags)) {
        const auto it = m_affixes.constFind(flag);
        if (it == m_affixes.constEnd() || it->suffix)
            continue;
        for (const Rule &r : it->rules) {
            if (r.add.contains(QLatin1Char('\'')) || r.add.contains(QChar(0x2019)))
                continue;
            if (!word.startsWith(r.strip) || !conditionHolds(r, word, false))
                continue;
            const QString stem = r.add + word.mid(r.strip.size());
            if (r.continuation.isEmpty() && !r.add.isEmpty())
                out.push_back({stem, stem == word ? lemma : stem, morph + r.morph});
            // The suffixes for the prefixed stem are the rule's continuation flags, plus the
            // word's other flags when the prefix allows crossing. Duplicates are left out so that
            // no suffix is applied twice.
            QStringList next = r.continuation;
            if (it->cross)
                for (const QString &g : std::as_const(flags))
                    if (g != flag && !next.contains(g))
                        next << g;
            addSuffixed(stem, r.add.isEmpty() ? lemma : stem, morph + r.morph, next, out);
        }
    }
    if (symbol)
        for (Form &form : out)
            form.symbol = true;
    return out;
}

bool AffixExpander::isSymbolPrefix(const QString &flag) const
{
    const auto it = m_affixes.constFind(flag);
    // Five rules are the minimum for a prefix set to count as unit multiples; a single rule that
    // breaks the pattern below disqualifies the whole flag.
    if (it == m_affixes.constEnd() || it->suffix || it->rules.size() < 5)
        return false;
    for (const Rule &r : it->rules)
        if (!r.strip.isEmpty() || r.add.isEmpty() || r.add.size() > 2 || r.add.contains(QLatin1Char('\''))
            || !r.continuation.isEmpty())
            return false;
    return true;
}

QStringList AffixExpander::readDicLines(const QString &path, QString *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) {
        // A first line that parses as an integer is taken for the entry count and removed;
        // otherwise it stays as a word.
        bool isCount = false;
        lines.first().trimmed().toInt(&isCount);
        if (isCount)
            lines.removeFirst();
    }
    return lines;
}
