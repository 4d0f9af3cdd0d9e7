#include "dictionarybuilder.h"

#include "affixexpander.h"
#include "authornames.h"
#include "inflectionreadings.h"
#include "phonetizer.h"
#include "relationlist.h"
#include "relations.h"
#include "stardictreader.h"
#include "tablewriter.h"
#include "thesaurusreader.h"
#include "wordclass.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

void DictionaryBuilder::report(const QString &text) const
{
    if (m_progress)
        m_progress(text);
}

QString DictionaryBuilder::articleKey(const QString &word)
{
    QString k = word.toLower();
    k.replace(QStringLiteral("œ"), QLatin1String("oe"));
    k.replace(QStringLiteral("æ"), QLatin1String("ae"));
    return k;
}

namespace {

QString baseClass(const QString &cgram)
{
    if (cgram == QLatin1String("AUX"))
        return QStringLiteral("VER");
    if (cgram.startsWith(QLatin1String("ADJ")))
        return QStringLiteral("ADJ");
    return cgram;
}

QSet<QString> letterPairs(const QString &word)
{
    // Letters that spell the same sound are made one, so that a spelling
    // and a pronunciation ("colocase", "ko-lo-ka-z'") can be compared.
    QString letters;
    for (QChar c : relations::foldAccents(word))
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            letters += c;
    letters.replace(QLatin1String("qu"), QLatin1String("k"));
    letters.replace(QLatin1String("ph"), QLatin1String("f"));
    letters.replace(QLatin1Char('c'), QLatin1Char('k'));
    letters.replace(QLatin1Char('y'), QLatin1Char('i'));
    letters.remove(QLatin1Char('h'));
    QSet<QString> pairs;
    for (qsizetype i = 0; i + 1 < letters.size(); ++i)
        pairs.insert(letters.mid(i, 2));
    return pairs;
}

// True when `plain` is `accented` with an acute or grave accent left out
// ("terre" for "terré"): another word. A circumflex or a diaeresis left
// out ("huitrier" for "huîtrier") is today's spelling of the same word.
bool dropsAnAccent(const QString &plain, const QString &accented)
{
    if (plain.size() != accented.size() || plain == accented)
        return false;
    static const QString sameWord = QStringLiteral("âêîôûäëïöüÿ");
    bool another = false;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == accented[i])
            continue;
        if (plain[i].unicode() > 127 || accented[i].unicode() <= 127)
            return false;
        another = another || !sameWord.contains(accented[i]);
    }
    return another && relations::foldAccents(plain) == relations::foldAccents(accented);
}

} // namespace

bool DictionaryBuilder::headwordMatches(const QString &key, const QStringList &heads, const QString &pronunciation)
{
    // "TERRE, EE" is the unaccented copy of "TERRÉ, ÉE": not the noun.
    const QString folded = relations::foldAccents(key);
    QSet<QString> distinct;
    for (const QString &h : heads) {
        const QString f = relations::foldAccents(h);
        if (dropsAnAccent(key, h))
            return false;
        distinct.insert(f);
    }
    if (distinct.size() <= 1)
        return true;
    // Headwords of different words share the article: it is about the one
    // its pronunciation spells ("BATH" and "ACHETER" for "(bat')"). A
    // letter's name cannot be told from the others by its spelling.
    if (folded.size() < 2)
        return false;
    if (pronunciation.isEmpty())
        return true;
    const QSet<QString> a = letterPairs(key);
    const QSet<QString> b = letterPairs(pronunciation);
    if (a.isEmpty() || b.isEmpty())
        return false;
    const double dice = 2.0 * double(QSet<QString>(a).intersect(b).size()) / double(a.size() + b.size());
    return dice >= 0.25;
}

QStringList DictionaryBuilder::headsInPlace(const QStringList &heads, const QStringList &around)
{
    // A headword is in its place when it begins like a neighbouring
    // article's headword (two letters at least, accents left out).
    auto shared = [](const QString &a, const QString &b) {
        qsizetype n = 0;
        while (n < a.size() && n < b.size() && a[n] == b[n])
            ++n;
        return n;
    };
    QStringList placed;
    for (const QString &h : heads) {
        const QString folded = relations::foldAccents(h);
        for (const QString &n : around)
            if (shared(folded, relations::foldAccents(n)) >= 2) {
                placed << h;
                break;
            }
    }
    return placed;
}

QStringList DictionaryBuilder::quotationWords(const QString &text, const QSet<QString> &forms)
{
    // Whole words only: letters of any script, joined by inner apostrophes
    // and hyphens; an elided article or pronoun ("l'", "qu'") is no form
    // of the dictionary and is not counted, the rest of the token is.
    static const QRegularExpression word(QStringLiteral("[\\w'\u2019-]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression elision(QStringLiteral("^(?:[cdjlmnst]|qu|jusqu|lorsqu|puisqu|quoiqu|presqu)'"));
    QStringList out;
    auto count = [&out](const QString &w) {
        if (!w.isEmpty() && !w[0].isDigit())
            out << w;
    };
    auto it = word.globalMatch(text.toLower());
    while (it.hasNext()) {
        QString w = it.next().captured(0);
        w.replace(QChar(0x2019), QLatin1Char('\''));
        while (true) {
            const auto m = elision.match(w);
            if (!m.hasMatch() || m.capturedLength() == w.size())
                break;
            w.remove(0, m.capturedLength());
        }
        while (w.startsWith(QLatin1Char('-')) || w.startsWith(QLatin1Char('\'')))
            w.remove(0, 1);
        while (w.endsWith(QLatin1Char('-')) || w.endsWith(QLatin1Char('\'')))
            w.chop(1);
        if (w.isEmpty())
            continue;
        // "dit-il": two words, unless the whole is one ("peut-être").
        if (w.contains(QLatin1Char('-')) && !forms.contains(w)) {
            for (const QString &part : w.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                count(part);
        } else {
            count(w);
        }
    }
    return out;
}

void DictionaryBuilder::countQuotationWords(const QString &text)
{
    for (const QString &w : quotationWords(text, m_formSet)) {
        ++m_quotationCounts[w];
        ++m_quotationWords;
    }
}

bool DictionaryBuilder::readForms(const Sources &sources, QString *error)
{
    AffixExpander expander;
    if (!expander.loadAffixes(sources.affixFile, error))
        return false;
    const QStringList lines = expander.readDicLines(sources.dicFile, error);
    if (lines.isEmpty())
        return false;
    QHash<QString, int> index; // form|cgram|lemma -> row
    QHash<QString, int> lemmaIds;
    static const QRegularExpression digit(QStringLiteral("\\d"));
    // Abbreviations and acronyms the spelling dictionary writes with
    // capitals and that are written in lower case as well ("ok", "mme",
    // "sms", "covid"): rows of their own when the spelling dictionary has
    // them.
    struct LowerCase
    {
        const char *written; // as the spelling dictionary writes it
        const char *form;
        const char *lemma;
        const char *cgram;
        const char *genre;
    };
    static const LowerCase kLowerCase[] = {
        {"OK", "ok", "ok", "ONO", ""},
        {"OK", "okay", "okay", "ONO", ""},
        {"e-mail", "email", "email", "NOM", "m"},
        {"e-mails", "emails", "email", "NOM", "m"},
        {"Covid", "covid", "covid", "NOM", "mf"},
        {"Mme", "mme", "mme", "NOM", "f"},
        {"Mmes", "mmes", "mme", "NOM", "f"},
        {"Mlle", "mlle", "mlle", "NOM", "f"},
        {"Mlles", "mlles", "mlle", "NOM", "f"},
        {"SMS", "sms", "sms", "NOM", "m"},
        {"TV", "tv", "tv", "NOM", "f"},
        {"PC", "pc", "pc", "NOM", "m"},
        {"CD", "cd", "cd", "NOM", "m"},
        {"DVD", "dvd", "dvd", "NOM", "m"},
        {"GPS", "gps", "gps", "NOM", "m"},
        {"CV", "cv", "cv", "NOM", "m"},
        {"DJ", "dj", "dj", "NOM", "mf"},
        {"VIP", "vip", "vip", "NOM", "mf"},
        {"WC", "wc", "wc", "NOM", "m"},
        {"PDG", "pdg", "pdg", "NOM", "mf"},
        {"SDF", "sdf", "sdf", "NOM", "mf"},
        {"ADN", "adn", "adn", "NOM", "m"},
        {"BD", "bd", "bd", "NOM", "f"},
        {"QG", "qg", "qg", "NOM", "m"},
        {"IRM", "irm", "irm", "NOM", "f"},
    };
    QSet<QString> written;
    for (const LowerCase &w : kLowerCase)
        written.insert(QString::fromUtf8(w.written));
    QSet<QString> writtenSeen;
    for (const QString &line : lines) {
        for (const AffixExpander::Form &f : expander.expandLine(line)) {
            if (written.contains(f.form))
                writtenSeen.insert(f.form);
            // Left out: words written with a capital (proper nouns, acronyms,
            // symbols), digits, elided forms ("l'"), the old inverted first
            // person ("aimè-je" without its pronoun) and what latin1 cannot hold.
            if (f.form.isEmpty() || f.form.size() > 40 || f.lemma.size() > 40 || f.form.contains(digit)
                || f.form[0].isUpper() || f.form.endsWith(QLatin1Char('\'')) || f.form.endsWith(QChar(0x2019))
                || f.morph.contains(QLatin1String("po:1isg")) || !TableWriter::encodable(f.form)
                || !TableWriter::encodable(f.lemma))
                continue;
            const QStringList classes = wordclass::classes(f.morph, f.lemma);
            if (f.symbol || !wordclass::isWord(f.form, classes))
                continue;
            const QString genre = wordclass::gender(f.morph);
            const bool third = wordclass::isThirdPlural(f.morph);
            const int group = wordclass::verbGroup(f.morph);
            for (const QString &c : classes) {
                const QString key = f.form + QChar(1) + c + QChar(1) + f.lemma;
                auto it = index.constFind(key);
                if (it != index.constEnd()) {
                    WordRow &r = m_rows[size_t(*it)];
                    if (r.genre != genre && !genre.isEmpty())
                        r.genre = r.genre.isEmpty() ? genre : QStringLiteral("mf");
                    r.thirdPlural = r.thirdPlural || third;
                    continue;
                }
                WordRow r;
                r.ortho = f.form;
                r.lemme = f.lemma;
                r.cgram = c;
                r.genre = genre;
                r.thirdPlural = third;
                r.verbGroup = group;
                auto lid = lemmaIds.constFind(f.lemma);
                if (lid == lemmaIds.constEnd())
                    lid = lemmaIds.insert(f.lemma, int(lemmaIds.size()));
                r.lemmaId = *lid;
                index.insert(key, int(m_rows.size()));
                m_rows.push_back(std::move(r));
            }
        }
    }
    for (const LowerCase &w : kLowerCase) {
        const QString form = QString::fromUtf8(w.form);
        const QString lemma = QString::fromUtf8(w.lemma);
        const QString cgram = QString::fromUtf8(w.cgram);
        if (!writtenSeen.contains(QString::fromUtf8(w.written))
            || index.contains(form + QChar(1) + cgram + QChar(1) + lemma))
            continue;
        WordRow r;
        r.ortho = form;
        r.lemme = lemma;
        r.cgram = cgram;
        r.genre = QString::fromUtf8(w.genre);
        auto lid = lemmaIds.constFind(lemma);
        if (lid == lemmaIds.constEnd())
            lid = lemmaIds.insert(lemma, int(lemmaIds.size()));
        r.lemmaId = *lid;
        index.insert(form + QChar(1) + cgram + QChar(1) + lemma, int(m_rows.size()));
        m_rows.push_back(std::move(r));
        ++m_lowerCaseRows;
    }
    return true;
}

bool DictionaryBuilder::transcribe(QString *error)
{
    Phonetizer phonetizer;
    if (!phonetizer.start(error))
        return false;
    struct Reading
    {
        QString code;
        bool english = false;
    };
    QHash<QString, Reading> readings;
    QHash<QString, QString> frenchReadings;
    QHash<QString, QString> english; // forms read as English -> that reading when kept
    m_englishReadings = 0;
    m_frenchReadings = 0;
    for (WordRow &r : m_rows) {
        auto it = readings.constFind(r.ortho);
        if (it == readings.constEnd()) {
            Reading reading;
            reading.code = phonetizer.formReading(r.ortho, &reading.english);
            m_englishReadings += reading.english;
            it = readings.insert(r.ortho, reading);
        }
        QString code = it->code;
        // A verb form, a word with French accents or one without the look
        // of an English word, read as English ("coachons", "récup",
        // "tripode"), is read again by its syllables.
        const bool verb = r.cgram == QLatin1String("VER") || r.cgram == QLatin1String("AUX");
        if (it->english
            && (verb || relations::foldAccents(r.ortho) != r.ortho.toLower() || !Phonetizer::looksEnglish(r.ortho))) {
            auto f = frenchReadings.constFind(r.ortho);
            if (f == frenchReadings.constEnd()) {
                f = frenchReadings.insert(r.ortho, phonetizer.frenchReading(r.ortho));
                m_frenchReadings += !f->isEmpty();
            }
            if (!f->isEmpty())
                code = *f;
        }
        r.ph = Phonetizer::classRules(r.ortho, code, r.cgram, r.lemme, r.thirdPlural).right(25);
        if (it->english)
            english.insert(r.ortho, code == it->code ? r.ph : QString());
    }
    m_verbFormReadings = verbFormReadings(m_rows, english);
    m_loanReadings = loanNounReadings(m_rows);
    m_sharedReadings = sharedReadings(m_rows);
    return true;
}

qint64 DictionaryBuilder::loanNounReadings(std::vector<WordRow> &rows)
{
    // A noun in -er that no verb shares and that no French noun ending
    // shapes (-ier, -ger, -cher, -yer, -ller, -gner) is a loanword
    // ("spencer", "sniper", "éther", "magister"): its -er is said ER, where
    // the synthesizer reads the infinitive's e. Compounds ending in an
    // infinitive ("laissez-passer", "prêt-à-porter") keep it.
    QSet<QString> verbs;
    for (const WordRow &r : rows)
        if (r.cgram == QLatin1String("VER") && r.ortho == r.lemme)
            verbs.insert(r.lemme);
    static const QRegularExpression frenchNoun(QStringLiteral("(?:ier|ger|cher|yer|ller|gner)$"));
    qint64 changed = 0;
    for (WordRow &r : rows) {
        if (r.cgram != QLatin1String("NOM") || r.ortho != r.lemme || !r.ortho.endsWith(QLatin1String("er"))
            || !r.ph.endsWith(QLatin1Char('e')) || r.ph.size() < 3 || verbs.contains(r.ortho)
            || r.ortho.contains(frenchNoun) || Phonetizer::hasOverride(r.ortho, r.cgram, r.lemme))
            continue;
        const qsizetype hyphen = r.ortho.lastIndexOf(QLatin1Char('-'));
        if (hyphen > 0 && verbs.contains(r.ortho.mid(hyphen + 1)))
            continue;
        r.ph = (r.ph.chopped(1) + QStringLiteral("ER")).right(25);
        ++changed;
    }
    return changed;
}

QString DictionaryBuilder::soundsLikeForm(const WordRow &row)
{
    const bool verb = row.cgram == QLatin1String("VER") || row.cgram == QLatin1String("AUX");
    const QString &o = row.ortho;
    if (verb) {
        // "parles", "aimées" sound like "parle", "aimée"; "parlent" too.
        if (o.endsWith(QLatin1String("es")))
            return o.chopped(1);
        if (row.thirdPlural && o.endsWith(QLatin1String("ent")))
            return o.chopped(2);
        return {};
    }
    // Plurals in -s and -x of nouns and adjectives sound like their
    // singular ("écoles", "jeux"); the article "les" does not sound like "le".
    if (row.cgram != QLatin1String("NOM") && !row.cgram.startsWith(QLatin1String("ADJ")))
        return {};
    if ((o.endsWith(QLatin1Char('s')) || o.endsWith(QLatin1Char('x'))) && o.size() > 2) {
        const QString single = o.chopped(1);
        if (!single.endsWith(QLatin1Char('s')) && !single.endsWith(QLatin1Char('x'))
            && !single.endsWith(QLatin1Char('z')))
            return single;
    }
    return {};
}

qint64 DictionaryBuilder::verbFormReadings(std::vector<WordRow> &rows, const QHash<QString, QString> &englishReadings)
{
    qint64 changed = 0;
    auto isVerb = [](const WordRow &r) { return r.cgram == QLatin1String("VER") || r.cgram == QLatin1String("AUX"); };
    QHash<QString, QString> infinitives; // lemma -> reading
    for (WordRow &r : rows) {
        if (!isVerb(r) || r.ortho != r.lemme || r.verbGroup == 0)
            continue;
        // An English reading of a word without the look of an English one
        // ("center", "essarter") is no model for its forms, which the
        // synthesizer reads in French.
        bool model = englishReadings.value(r.ortho).isEmpty() || Phonetizer::looksEnglish(r.ortho);
        if (!Phonetizer::hasOverride(r.ortho, r.cgram, r.lemme)) {
            QString reading = r.ph;
            // "coacher": a loanword's verb sounds like the loanword ("coach").
            const QString stem = r.ortho.chopped(2);
            if (r.verbGroup == 1 && r.ortho.endsWith(QLatin1String("er")) && englishReadings.contains(r.ortho)
                && !englishReadings.value(stem).isEmpty() && Phonetizer::looksEnglish(stem)) {
                reading = englishReadings.value(stem) + QLatin1Char('e');
                model = true;
            }
            reading = inflectionreadings::infinitiveReading(r.ortho, reading);
            if (!reading.isEmpty() && reading != r.ph) {
                r.ph = reading.right(25);
                ++changed;
            }
        }
        if (model)
            infinitives.insert(r.lemme, r.ph);
    }
    for (WordRow &r : rows) {
        if (r.verbGroup == 0 || r.ortho == r.lemme || !(isVerb(r) || r.cgram.startsWith(QLatin1String("ADJ")))
            || Phonetizer::hasOverride(r.ortho, r.cgram, r.lemme))
            continue;
        const auto inf = infinitives.constFind(r.lemme);
        if (inf == infinitives.constEnd())
            continue;
        const QString reading = inflectionreadings::fromInfinitive(r.ortho, r.lemme, r.verbGroup, *inf);
        if (!reading.isEmpty() && !inflectionreadings::agree(reading, r.ph)) {
            r.ph = reading.right(25);
            ++changed;
        }
    }
    return changed;
}

qint64 DictionaryBuilder::sharedReadings(std::vector<WordRow> &rows)
{
    // The synthesizer reads each form alone and now and then reads a
    // plural or a verb ending otherwise than the form it sounds like
    // ("écoles" with a closed o, "jouent" ending in w, "testaments"
    // without its nasal): such forms take that form's reading.
    QHash<QString, const WordRow *> byKey; // lemma|class|form
    for (const WordRow &r : rows)
        byKey.insert(QString::number(r.lemmaId) + QChar(1) + r.cgram + QChar(1) + r.ortho, &r);
    std::vector<std::pair<WordRow *, QString>> changes;
    for (WordRow &r : rows) {
        const QString base = soundsLikeForm(r);
        if (base.isEmpty() || Phonetizer::hasOverride(r.ortho, r.cgram, r.lemme))
            continue;
        const QString prefix = QString::number(r.lemmaId) + QChar(1) + r.cgram + QChar(1);
        const WordRow *b = byKey.value(prefix + base);
        // English plurals in -es of a word in -ch or -sh ("coaches").
        if (!b && (r.ortho.endsWith(QLatin1String("ches")) || r.ortho.endsWith(QLatin1String("shes"))))
            b = byKey.value(prefix + r.ortho.chopped(2));
        if (b && !b->ph.isEmpty() && b->ph != r.ph)
            changes.emplace_back(&r, b->ph);
    }
    for (auto &[row, ph] : changes)
        row->ph = ph;
    return qint64(changes.size());
}

void DictionaryBuilder::readArticles(const Sources &sources)
{
    if (sources.articleIndexFile.isEmpty())
        return;
    StardictReader reader;
    QString error;
    if (!reader.open(sources.articleIndexFile, sources.articleDataFile, &error)) {
        report(QStringLiteral("articles skipped: %1").arg(error));
        return;
    }
    // Several headwords share one article ("FRÉQUENT" and "FRÉQUENT, ENTE");
    // one word may have several articles ("FIER.1", "FIER.2").
    m_formSet.clear();
    for (const WordRow &r : m_rows)
        m_formSet.insert(r.ortho);
    QHash<quint64, int> byOffset;
    QHash<QString, QList<int>> byKey;
    static const QRegularExpression homograph(QStringLiteral("\\.\\d+$"));
    // Headwords come with and without accents ("ABANDONNE", "ABANDONNÉ"):
    // the quotations are filed under the accented one.
    QHash<quint64, QString> bestHead;
    auto accents = [](const QString &s) {
        int n = 0;
        for (QChar c : s)
            if (c.unicode() > 127)
                ++n;
        return n;
    };
    for (const StardictReader::Entry &e : reader.entries()) {
        const quint64 where = (quint64(e.offset) << 32) | e.size;
        auto b = bestHead.find(where);
        if (b == bestHead.end())
            bestHead.insert(where, e.headword);
        else if (accents(e.headword) > accents(*b))
            *b = e.headword;
    }
    // Headwords per article, to check which of them the article is about.
    QHash<quint64, QStringList> headsOf;
    for (const StardictReader::Entry &e : reader.entries()) {
        const quint64 where = (quint64(e.offset) << 32) | e.size;
        QString head = e.headword;
        head.remove(homograph);
        QStringList &heads = headsOf[where];
        const QString key = articleKey(head.section(QLatin1Char(','), 0, 0).trimmed());
        if (!heads.contains(key))
            heads << key;
    }
    // The articles follow each other in the order of their headwords; a
    // headword of the index that points to an article far from its own
    // place ("CICATRISER" to FRÈRE's, "ACHETER" to BATH's) is another
    // word's, whatever its letters have in common with the pronunciation.
    QHash<quint64, QStringList> placedHeadsOf;
    {
        QList<quint64> order = headsOf.keys();
        std::sort(order.begin(), order.end());
        auto single = [&](qsizetype i) {
            QSet<QString> folded;
            for (const QString &h : headsOf.value(order[i]))
                folded.insert(relations::foldAccents(h));
            return folded.size() == 1 ? *folded.cbegin() : QString();
        };
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QStringList &heads = headsOf.value(order[i]);
            if (heads.size() < 2 || single(i).size() > 0)
                continue;
            QStringList around;
            for (qsizetype k = i - 1, seen = 0; k >= 0 && seen < 3; --k, ++seen)
                if (const QString h = single(k); !h.isEmpty()) {
                    around << h;
                    break;
                }
            for (qsizetype k = i + 1, seen = 0; k < order.size() && seen < 3; ++k, ++seen)
                if (const QString h = single(k); !h.isEmpty()) {
                    around << h;
                    break;
                }
            const QStringList placed = headsInPlace(heads, around);
            if (!placed.isEmpty() && placed.size() < heads.size())
                placedHeadsOf.insert(order[i], placed);
        }
    }
    for (const StardictReader::Entry &e : reader.entries()) {
        const quint64 where = (quint64(e.offset) << 32) | e.size;
        auto it = byOffset.constFind(where);
        if (it == byOffset.constEnd()) {
            LittreEntry article = LittreEntry::parse(reader.text(e));
            QString head = bestHead.value(where);
            head.remove(homograph);
            const QString rubrique = head.section(QLatin1Char(','), 0, 0).trimmed().toLower();
            QString lastWork;
            QString lastAuthor;
            for (const LittreEntry::Quotation &q : article.quotations) {
                Citation c;
                QString work = q.work;
                if (work.startsWith(QLatin1String("ib.")) && q.author == lastAuthor)
                    work = lastWork;
                else if (!q.author.isEmpty())
                    lastWork = work;
                lastAuthor = q.author;
                c.genre = work.left(50);
                c.rubrique = rubrique.left(100);
                c.citation = q.text;
                c.auteur = q.author.isEmpty() ? QString() : authornames::fullName(q.author).left(100);
                if (!TableWriter::encodable(c.citation))
                    continue;
                m_citations.push_back(std::move(c));
                countQuotationWords(q.text);
            }
            article.quotations.clear();
            it = byOffset.insert(where, int(m_articles.size()));
            m_articles.push_back(std::move(article));
        }
        QString head = e.headword;
        head.remove(homograph);
        const QString key = articleKey(head.section(QLatin1Char(','), 0, 0).trimmed());
        const LittreEntry &article = m_articles[size_t(*it)];
        const auto placed = placedHeadsOf.constFind(where);
        if (placed != placedHeadsOf.constEnd()
            && (!placed->contains(key) || !headwordMatches(key, *placed, article.pronunciation))) {
            ++m_rejectedHeadwords;
            continue;
        }
        if (placed == placedHeadsOf.constEnd() && !headwordMatches(key, headsOf.value(where), article.pronunciation)) {
            ++m_rejectedHeadwords;
            continue;
        }
        QList<int> &list = byKey[key];
        if (!list.contains(*it))
            list << *it;
    }
    m_resolvedReferences = resolveCrossReferences(m_articles, byKey);
    // An article per lemma and class; homographs' articles are joined, the
    // one whose grammatical header names the row's class first ("fier"
    // the adjective before "se fier").
    auto namesClass = [this](int article, const QString &cgram) {
        // The whole header: a long pronunciation note comes before the class.
        const QString &header = m_articles[size_t(article)].header;
        if (cgram == QLatin1String("VER") || cgram == QLatin1String("AUX"))
            return header.contains(QLatin1String(" v. "));
        if (cgram == QLatin1String("NOM"))
            return header.contains(QLatin1String("s. m.")) || header.contains(QLatin1String("s. f."));
        if (cgram.startsWith(QLatin1String("ADJ")))
            return header.contains(QLatin1String("adj."));
        if (cgram == QLatin1String("ADV"))
            return header.contains(QLatin1String("adv."));
        return false;
    };
    QHash<QString, int> joined;
    for (WordRow &r : m_rows) {
        const QString key = articleKey(r.lemme);
        auto j = joined.constFind(key + QChar(1) + r.cgram);
        if (j == joined.constEnd()) {
            QList<int> list = byKey.value(key);
            std::stable_partition(list.begin(), list.end(), [&](int a) { return namesClass(a, r.cgram); });
            int id = -1;
            if (list.size() == 1) {
                id = list.first();
            } else if (list.size() > 1) {
                LittreEntry merged = m_articles[size_t(list.first())];
                for (qsizetype k = 1; k < list.size(); ++k) {
                    const LittreEntry &o = m_articles[size_t(list[k])];
                    if (merged.definition.size() + o.definition.size() <= LittreEntry::kDefinitionLimit * 2)
                        merged.definition += QStringLiteral("<hr>") + o.definition;
                    if (merged.header.isEmpty())
                        merged.header = o.header;
                    if (merged.etymology.isEmpty())
                        merged.etymology = o.etymology;
                    merged.expressions += o.expressions;
                    merged.quotationCount += o.quotationCount;
                }
                id = int(m_articles.size());
                m_articles.push_back(std::move(merged));
            }
            j = joined.insert(key + QChar(1) + r.cgram, id);
        }
        r.articleId = *j;
    }
}

int DictionaryBuilder::resolveCrossReferences(std::vector<LittreEntry> &articles,
                                              const QHash<QString, QList<int>> &byKey)
{
    // "<p><i>adj. démonst.</i></p><p>Voy. CE.</p>": the senses are those of
    // the article named, shown under the line that names it; a chain is
    // followed once ("TOAST" to "TOSTE").
    static const QRegularExpression onlyVoy(QStringLiteral("^((?:<p><i>[^<]*</i></p>)?<p>Voy\\. ([^<]*)</p>)$"));
    static const QRegularExpression header(QStringLiteral("^<p><i>[^<]*</i></p>"));
    auto target = [&](const QString &definition, QString *hint) -> int {
        const auto m = onlyVoy.match(definition);
        if (!m.hasMatch())
            return -1;
        // "TON, adj.", "CE.", "PIED-DE-VEAU": the headword, then maybe a class.
        const QString named = m.captured(2);
        const qsizetype end = named.indexOf(QRegularExpression(QStringLiteral("[,.;(]")));
        const QString word = (end < 0 ? named : named.left(end)).trimmed();
        if (word.isEmpty() || word != word.toUpper())
            return -1;
        *hint = end < 0 ? QString() : named.mid(end + 1).trimmed();
        const QList<int> list = byKey.value(articleKey(word));
        for (int a : list)
            if (!hint->isEmpty() && articles[size_t(a)].header.contains(*hint))
                return a;
        return list.isEmpty() ? -1 : list.first();
    };
    int resolved = 0;
    const size_t count = articles.size();
    std::vector<QString> senses(count);
    for (size_t i = 0; i < count; ++i) {
        QString hint;
        int t = target(articles[i].definition, &hint);
        if (t < 0 || size_t(t) == i)
            continue;
        QString again;
        const int next = target(articles[size_t(t)].definition, &again);
        if (next >= 0 && size_t(next) != i)
            t = next;
        QString body = articles[size_t(t)].definition;
        body.remove(header);
        // Senses made only of quotations leave nothing but their numbers.
        static const QRegularExpression numbers(QStringLiteral("\\d+°|…"));
        if (LittreEntry::plainText(body).remove(numbers).trimmed().size() < 10
            || onlyVoy.match(articles[size_t(t)].definition).hasMatch())
            continue;
        senses[i] = body;
    }
    for (size_t i = 0; i < count; ++i) {
        if (senses[i].isEmpty())
            continue;
        articles[i].definition += senses[i];
        ++resolved;
    }
    return resolved;
}

void DictionaryBuilder::readFrequencies(const Sources &sources)
{
    QHash<QString, int> ranks;
    if (!sources.frequencyFile.isEmpty()) {
        QFile file(sources.frequencyFile);
        if (file.open(QIODevice::ReadOnly)) {
            int rank = 0;
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QString w = QString::fromUtf8(line).trimmed();
                if (w.isEmpty())
                    continue;
                ++rank;
                if (!ranks.contains(w))
                    ranks.insert(w, rank);
            }
        } else {
            report(QStringLiteral("frequencies skipped: cannot read %1").arg(sources.frequencyFile));
        }
    }
    // Words missing from the ranked list take their count in the quotations,
    // scaled so that both estimates agree on the words they share.
    const double perMillion = m_quotationWords > 0 ? 1e6 / double(m_quotationWords) : 0;
    for (WordRow &r : m_rows) {
        const QString w = r.ortho.toLower();
        // The names of the letters ("l", "t") are counted with the elided
        // words and the initials that look like them: no frequency.
        if (w.size() == 1 && r.cgram == QLatin1String("NOM")) {
            r.freq = 0;
            continue;
        }
        const int rank = ranks.value(w, 0);
        double f = 0;
        if (rank > 0)
            f = frequencyOfRank(rank);
        else
            f = m_quotationCounts.value(w, 0) * perMillion;
        r.freq = std::round(f * 100.0) / 100.0;
    }
    m_sharedFrequencies = shareFrequencies(m_rows, m_articles);
}

qint64 DictionaryBuilder::shareFrequencies(std::vector<WordRow> &rows, const std::vector<LittreEntry> &articles)
{
    // The ranked list counts spellings: "est" the noun would carry the
    // figure of "est" the verb, "convient" of convier that of convenir. A
    // spelling's figure is shared among its lemmas by what tells them
    // apart: the figures of each lemma's own spellings (those no other
    // lemma has); a lemma without one, by how much its article quotes it.
    // An adjective made of a verb's participle ("fatigué") is that verb's
    // form and keeps the whole figure with it.
    QHash<QString, QSet<int>> lemmasOf; // form -> lemma ids
    QHash<int, QSet<QString>> formsOf; // lemma id -> forms
    QHash<QString, double> figure; // form -> its figure in the list
    QHash<int, int> quotations; // lemma id -> quotations of its articles
    QHash<int, QString> lemmaOf;
    QHash<int, bool> isVerb;
    // Lemmas of the closed classes (articles, pronouns, prepositions,
    // conjunctions) and adverbs: a spelling they have is theirs ("la",
    // "tu", "dans", "mais", "plus"), the other lemmas get no more than an
    // unknown word's share ("dan", "taire", "mai", "plaire").
    QHash<QString, QSet<int>> closedOf; // form -> lemma ids
    static const QStringList closed = {QStringLiteral("ART"), QStringLiteral("PRO"), QStringLiteral("PRE"),
                                       QStringLiteral("CON"), QStringLiteral("ADV")};
    for (const WordRow &r : rows) {
        if (closed.contains(r.cgram))
            closedOf[r.ortho].insert(r.lemmaId);
        lemmasOf[r.ortho].insert(r.lemmaId);
        formsOf[r.lemmaId].insert(r.ortho);
        lemmaOf.insert(r.lemmaId, r.lemme);
        figure.insert(r.ortho, r.freq);
        if (r.articleId >= 0 && size_t(r.articleId) < articles.size())
            quotations[r.lemmaId] = std::max(quotations.value(r.lemmaId), articles[size_t(r.articleId)].quotationCount);
        if (r.cgram == QLatin1String("VER") || r.cgram == QLatin1String("AUX"))
            isVerb[r.lemmaId] = true;
    }
    // The figure a lemma's form is expected to have: the mean figure of its
    // own spellings found in the list.
    QHash<int, double> own;
    for (auto it = formsOf.cbegin(); it != formsOf.cend(); ++it) {
        double sum = 0;
        int found = 0;
        for (const QString &f : it.value())
            if (lemmasOf.value(f).size() == 1 && figure.value(f) > 0) {
                sum += figure.value(f);
                ++found;
            }
        own.insert(it.key(), found > 0 ? sum / found : 0.0);
    }
    // A lemma known only by its shared spellings counts as a word of rank
    // 5,000, more when its article quotes it often, and gets no more than
    // that: the rest goes to the lemmas known by their own spellings.
    const double unknown = frequencyOfRank(5000);
    QHash<QString, QHash<int, double>> shares; // form -> lemma id -> share
    qint64 shared = 0;
    for (auto it = lemmasOf.cbegin(); it != lemmasOf.cend(); ++it) {
        const double total = figure.value(it.key());
        if (it->size() < 2 || total <= 0)
            continue;
        QHash<int, double> estimate;
        const QSet<int> closedLemmas = closedOf.value(it.key());
        static const QRegularExpression participleEnding(QStringLiteral("(?:é|i|u|s|t)$"));
        for (int l : *it) {
            if (closedLemmas.contains(l)) {
                estimate.insert(l, -1); // known, the whole figure
                continue;
            }
            // A participle's adjective goes with its verb.
            bool participle = false;
            if (!isVerb.value(l) && lemmaOf.value(l).contains(participleEnding))
                for (int v : *it)
                    if (v != l && isVerb.value(v) && formsOf.value(l).size() > 1) {
                        participle = true;
                        for (const QString &f : formsOf.value(l))
                            participle = participle && lemmasOf.value(f).contains(v);
                        if (participle)
                            break;
                    }
            if (participle)
                continue;
            const double o = own.value(l);
            const double guess = unknown * (1.0 + quotations.value(l) / 10.0);
            estimate.insert(l, o > 0 && closedLemmas.isEmpty() ? o : guess);
        }
        if (estimate.size() < 2)
            continue;
        auto known = [&](int l) { return closedLemmas.isEmpty() ? own.value(l) > 0 : closedLemmas.contains(l); };
        for (auto e = estimate.begin(); e != estimate.end(); ++e)
            if (e.value() < 0)
                e.value() = total;
        double sum = 0;
        double knownSum = 0;
        for (auto e = estimate.cbegin(); e != estimate.cend(); ++e) {
            sum += e.value();
            if (known(e.key()))
                knownSum += e.value();
        }
        double leftover = 0;
        QHash<int, double> share;
        for (auto e = estimate.cbegin(); e != estimate.cend(); ++e) {
            double f = total * e.value() / sum;
            if (!known(e.key()) && knownSum > 0 && f > e.value()) {
                leftover += f - e.value();
                f = e.value();
            }
            share.insert(e.key(), f);
        }
        // Several closed-class lemmas ("les" the article and the pronoun)
        // each keep what the others leave.
        double others = 0;
        for (auto e = share.cbegin(); e != share.cend(); ++e)
            if (!closedLemmas.contains(e.key()))
                others += e.value();
        QHash<int, double> &s = shares[it.key()];
        for (auto e = share.cbegin(); e != share.cend(); ++e) {
            double f = e.value();
            if (closedLemmas.contains(e.key()))
                f = total - others;
            else if (known(e.key()))
                f += leftover * estimate.value(e.key()) / knownSum;
            s.insert(e.key(), std::round(f * 100.0) / 100.0);
        }
        ++shared;
    }
    for (WordRow &r : rows) {
        const auto s = shares.constFind(r.ortho);
        if (s == shares.constEnd())
            continue;
        const auto l = s->constFind(r.lemmaId);
        if (l != s->constEnd())
            r.freq = *l;
    }
    return shared;
}

void DictionaryBuilder::readSynonyms(const Sources &sources)
{
    if (sources.thesaurusFile.isEmpty())
        return;
    ThesaurusReader thesaurus;
    QString error;
    if (!thesaurus.load(sources.thesaurusFile, &error)) {
        report(QStringLiteral("synonyms skipped: %1").arg(error));
        return;
    }
    // The classes of every form, to keep the synonyms of the row's class
    // only: the thesaurus merges the senses of its headword's classes
    // ("heureux" lists "toilettes" among "content", "ravi").
    // The thesaurus lists lemmas: "brave" is an adjective and a noun, not
    // the verb "braver" of which it is also a form.
    QHash<QString, QSet<QString>> classesOf;
    QHash<QString, QSet<QString>> lemmaClassesOf;
    QHash<QString, QSet<int>> lemmasOf; // form -> its lemmas
    for (const WordRow &r : m_rows) {
        classesOf[r.ortho].insert(baseClass(r.cgram));
        lemmasOf[r.ortho].insert(r.lemmaId);
        if (r.ortho == r.lemme)
            lemmaClassesOf[r.lemme].insert(baseClass(r.cgram));
    }
    auto isOfClass = [&](const QString &item, const QString &cls) {
        const auto lemma = lemmaClassesOf.constFind(item);
        if (lemma != lemmaClassesOf.constEnd())
            return lemma->contains(cls) ? 1 : 0;
        const auto known = classesOf.constFind(item);
        if (known != classesOf.constEnd()) {
            // A verb's second person ("rencontres", "présentes" among the
            // synonyms of "vis", the verb form) belongs to the senses of a
            // headword's inflected form, not to those of its lemma.
            if (item.endsWith(QLatin1Char('s')) && known->contains(QStringLiteral("VER"))) {
                const auto single = lemmasOf.constFind(item.chopped(1));
                if (single != lemmasOf.constEnd() && single->intersects(lemmasOf.value(item)))
                    return 0;
            }
            return known->contains(cls) ? 1 : 0;
        }
        const QStringList own = thesaurus.headwordClasses(item);
        if (!own.isEmpty())
            return own.contains(cls) ? 1 : 0;
        // A locution the dictionary does not hold: its first word leads
        // ("porter au crédit" is a verb, "marron clair" a noun or adjective).
        const qsizetype space = item.indexOf(QLatin1Char(' '));
        if (space > 0) {
            const auto head = classesOf.constFind(item.left(space));
            if (head != classesOf.constEnd())
                return head->contains(cls) ? 1 : 0;
        }
        return -1;
    };
    QHash<QString, double> frequencyOf; // spelling -> its highest frequency
    for (const WordRow &r : m_rows) {
        double &f = frequencyOf[r.ortho];
        f = std::max(f, r.freq);
    }
    // The everyday sense first: a headword's senses in the order of the
    // mean frequency of their words ("jour": lucarne, vasistas came first).
    thesaurus.orderSenses([&](const QString &w) { return frequencyOf.value(w); });
    QHash<QString, QString> byLemma;
    for (WordRow &r : m_rows) {
        const QString key = r.lemme + QChar(1) + r.cgram;
        auto it = byLemma.constFind(key);
        if (it == byLemma.constEnd()) {
            QStringList list;
            for (const QString &s : thesaurus.synonyms(r.lemme, r.cgram, isOfClass)) {
                if (TableWriter::encodable(s))
                    list << s;
                if (list.size() >= 20)
                    break;
            }
            it = byLemma.insert(key, relationlist::join(list));
        }
        r.synonyme = *it;
    }
}

void DictionaryBuilder::deriveAntonyms()
{
    // Two sources: the words an article names as its headword's opposite,
    // when they are lemmas of the row's class; and the negative prefixes
    // of adjectives, where the rule is safe.
    QSet<QString> lemmasOfClass; // lemma|class
    for (const WordRow &r : m_rows)
        if (r.ortho == r.lemme)
            lemmasOfClass.insert(r.lemme + QChar(1) + baseClass(r.cgram));
    QHash<QString, QStringList> byLemmaClass; // lemma|class -> antonyms
    auto add = [&](const QString &a, const QString &b, const QString &cls) {
        if (a == b)
            return;
        QStringList &list = byLemmaClass[a + QChar(1) + cls];
        if (!list.contains(b))
            list << b;
    };
    QSet<QString> seen;
    for (const WordRow &r : m_rows) {
        if (r.articleId < 0)
            continue;
        const QString cls = baseClass(r.cgram);
        const QString key = r.lemme + QChar(1) + cls;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        for (const QString &o : m_articles[size_t(r.articleId)].opposites)
            if (lemmasOfClass.contains(o + QChar(1) + cls)) {
                add(r.lemme, o, cls);
                add(o, r.lemme, cls);
                ++m_articleAntonyms;
            }
    }
    const QHash<QString, QStringList> prefixed = relations::prefixAntonyms(m_rows);
    for (auto it = prefixed.cbegin(); it != prefixed.cend(); ++it)
        for (const QString &b : it.value())
            add(it.key(), b, QStringLiteral("ADJ"));
    for (WordRow &r : m_rows) {
        auto it = byLemmaClass.constFind(r.lemme + QChar(1) + baseClass(r.cgram));
        if (it != byLemmaClass.constEnd())
            r.antonyme = relationlist::join(*it);
    }
}

void DictionaryBuilder::sortRows()
{
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keys.emplace_back(relations::foldAccents(m_rows[i].ortho) + QChar(1) + m_rows[i].ortho + QChar(1)
                              + m_rows[i].cgram,
                          i);
    std::sort(keys.begin(), keys.end());
    std::vector<WordRow> sorted;
    sorted.reserve(m_rows.size());
    for (const auto &k : keys)
        sorted.push_back(std::move(m_rows[k.second]));
    m_rows = std::move(sorted);
}

bool DictionaryBuilder::build(const Sources &sources, QString *error)
{
    QElapsedTimer t;
    t.start();
    if (!readForms(sources, error))
        return false;
    report(QStringLiteral("forms: %1 rows, %2 of them abbreviations in lower case (%3 s)")
               .arg(m_rows.size())
               .arg(m_lowerCaseRows)
               .arg(t.elapsed() / 1000.0, 0, 'f', 1));
    if (!transcribe(error))
        return false;
    report(QStringLiteral("pronunciations done (%1 s): %2 forms read as English, %3 of them read again in "
                          "French; %4 verb forms read from their infinitive; %5 loan nouns in -er read ER; %6 forms "
                          "given the reading of the form they sound like")
               .arg(t.elapsed() / 1000.0, 0, 'f', 1)
               .arg(m_englishReadings)
               .arg(m_frenchReadings)
               .arg(m_verbFormReadings)
               .arg(m_loanReadings)
               .arg(m_sharedReadings));
    readArticles(sources);
    report(QStringLiteral("articles: %1, quotations: %2, %3 cross-references shown with their senses (%4 s)")
               .arg(m_articles.size())
               .arg(m_citations.size())
               .arg(m_resolvedReferences)
               .arg(t.elapsed() / 1000.0, 0, 'f', 1));
    readFrequencies(sources);
    readSynonyms(sources);
    deriveAntonyms();
    report(QStringLiteral("frequencies, synonyms, antonyms done (%1 s): %2 spellings' frequencies shared among "
                          "their lemmas; %3 antonym pairs named by the articles")
               .arg(t.elapsed() / 1000.0, 0, 'f', 1)
               .arg(m_sharedFrequencies)
               .arg(m_articleAntonyms));
    relations::rhymeBounds(m_rows);
    relations::homonyms(m_rows);
    report(QStringLiteral("rhymes and homonyms done (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    relations::nearWords(m_rows);
    m_anagrams = relations::anagrams(m_rows);
    report(QStringLiteral("near words and anagrams done (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    sortRows();
    return true;
}

QString DictionaryBuilder::definitionOf(const WordRow &row) const
{
    return row.articleId >= 0 ? m_articles[size_t(row.articleId)].definition : QString();
}

QStringList DictionaryBuilder::dicoFields(const WordRow &r) const
{
    const LittreEntry *a = r.articleId >= 0 ? &m_articles[size_t(r.articleId)] : nullptr;
    QString expression;
    if (a) {
        for (const QString &x : a->expressions) {
            if (x.size() < 8) // a bare "Fig." whose example was a quotation
                continue;
            if (expression.size() + x.size() > LittreEntry::kExpressionLimit)
                break;
            if (!expression.isEmpty())
                expression += QLatin1Char('\n');
            expression += x;
        }
    }
    return {r.ortho,
            r.lemme,
            r.cgram,
            r.genre,
            QString::number(Phonetizer::syllables(r.ph)),
            QString::number(r.nbanag),
            QString::number(r.freq, 'g', 6),
            r.ph,
            a ? a->definition : QString(),
            a ? a->etymology : QString(),
            expression,
            r.synonyme,
            r.approchant,
            r.homonyme,
            r.antonyme,
            QString::number(r.ortho.size()),
            QString::number(r.nbrime),
            r.ortho};
}
