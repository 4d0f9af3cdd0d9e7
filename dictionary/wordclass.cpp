/*
 * Reduces the tagged fields of a dictionary form, "po:" for its part of speech and "is:" for its
 * gender, to short codes. classes() passes each "po:" value to classOf() and gathers the distinct
 * results, and isWord() takes such a list to let interjections through. The other functions scan
 * the same fields on their own, and nothing is kept between calls.
 */
#include "wordclass.h"

namespace wordclass {

static QString classOf(const QString &po, const QString &lemma)
{
    // The prefix is cut and the rest classified again, so "loc.adv" becomes "adv" and gives ADV.
    if (po.startsWith(QLatin1String("loc.")))
        return classOf(po.mid(4), lemma);
    if (po == QLatin1String("nom"))
        return QStringLiteral("NOM");
    if (po == QLatin1String("adj"))
        return QStringLiteral("ADJ");
    if (po == QLatin1String("adv") || po == QLatin1String("negadv") || po == QLatin1String("advint"))
        return QStringLiteral("ADV");
    // The size is tested first because po[1] must exist. The digit keeps other values that begin
    // with "v" out of the verbs.
    if (po.size() >= 2 && po[0] == QLatin1Char('v') && po[1].isDigit()) {
        // The lemma alone decides here, so a form of these two verbs is AUX whatever its use. The
        // accented literal needs UTF-16, as QLatin1String would read its UTF-8 bytes as separate
        // characters.
        if (lemma == QStringLiteral("être") || lemma == QLatin1String("avoir"))
            return QStringLiteral("AUX");
        return QStringLiteral("VER");
    }
    if (po == QLatin1String("interj"))
        return QStringLiteral("ONO");
    if (po == QLatin1String("prep") || po == QLatin1String("prepv"))
        return QStringLiteral("PRE");
    if (po == QLatin1String("cjco") || po == QLatin1String("cjsub") || po == QLatin1String("cj"))
        return QStringLiteral("CON");
    if (po.startsWith(QLatin1String("pro")) || po == QLatin1String("1pe") || po == QLatin1String("2pe")
        || po == QLatin1String("3pe"))
        return QStringLiteral("PRO");
    if (po.startsWith(QLatin1String("det")))
        return QStringLiteral("ART");
    if (po == QLatin1String("nb") || po == QLatin1String("nbro"))
        return QStringLiteral("ADJ:num");
    return {};
}

QStringList classes(const QStringList &morph, const QString &lemma)
{
    QStringList out;
    for (const QString &m : morph) {
        if (!m.startsWith(QLatin1String("po:")))
            continue;
        const QString po = m.mid(3);
        // One of these values empties the whole result, even after a class was found: "po:nom"
        // with "po:npr" gives nothing. A value unknown to classOf() is merely skipped.
        if (po == QLatin1String("npr") || po == QLatin1String("prn") || po == QLatin1String("patr")
            || po == QLatin1String("err") || po == QLatin1String("ponc") || po == QLatin1String("sign")
            || po == QLatin1String("pfx") || po == QLatin1String("sfx"))
            return {};
        const QString c = classOf(po, lemma);
        // "po:adv" and "po:negadv" together give a single ADV.
        if (!c.isEmpty() && !out.contains(c))
            out << c;
    }
    return out;
}

bool isWord(const QString &form, const QStringList &classes)
{
    // A capital inside, or the micro sign of a unit ("µas").
    for (QChar c : form)
        if (c.isUpper() || c == QChar(0x00B5) || c == QChar(0x03BC))
            return false;
    // This must precede the vowel test, which would refuse "b" or "brrr". An empty form passes
    // too.
    if (form.size() < 2 || classes.contains(QLatin1String("ONO")))
        return true;
    // Lower case is enough, since capitals were refused above.
    static const QString vowels = QStringLiteral("aeiouywàâäéèêëîïôöùûüÿœæ");
    for (QChar c : form)
        if (vowels.contains(c))
            return true;
    return false;
}

QString gender(const QStringList &morph)
{
    bool m = false;
    bool f = false;
    for (const QString &x : morph) {
        if (x == QLatin1String("is:mas"))
            m = true;
        else if (x == QLatin1String("is:fem"))
            f = true;
        else if (x == QLatin1String("is:epi"))
            m = f = true;
    }
    if (m && f)
        return QStringLiteral("mf");
    return m ? QStringLiteral("m") : f ? QStringLiteral("f") : QString();
}

int verbGroup(const QStringList &morph)
{
    // The first field that fits wins: "po:v2" gives 2, while "po:v0" is passed over.
    for (const QString &m : morph)
        if (m.size() > 4 && m.startsWith(QLatin1String("po:v")) && m[4] >= QLatin1Char('1') && m[4] <= QLatin1Char('3'))
            return m[4].digitValue();
    return 0;
}

bool isThirdPlural(const QStringList &morph)
{
    return morph.contains(QLatin1String("po:3pl"));
}

} // namespace wordclass
