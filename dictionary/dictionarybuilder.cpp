#include "dictionarybuilder.h"

#include "affixexpander.h"
#include "authornames.h"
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
    for (const QString &line : lines) {
        for (const AffixExpander::Form &f : expander.expandLine(line)) {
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
                auto lid = lemmaIds.constFind(f.lemma);
                if (lid == lemmaIds.constEnd())
                    lid = lemmaIds.insert(f.lemma, int(lemmaIds.size()));
                r.lemmaId = *lid;
                index.insert(key, int(m_rows.size()));
                m_rows.push_back(std::move(r));
            }
        }
    }
    return true;
}

bool DictionaryBuilder::transcribe(QString *error)
{
    Phonetizer phonetizer;
    if (!phonetizer.start(error))
        return false;
    QHash<QString, QString> readings;
    for (WordRow &r : m_rows) {
        auto it = readings.constFind(r.ortho);
        if (it == readings.constEnd())
            it = readings.insert(r.ortho, phonetizer.formReading(r.ortho));
        r.ph = Phonetizer::classRules(r.ortho, *it, r.cgram, r.lemme, r.thirdPlural).right(25);
    }
    return true;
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
    QHash<quint64, int> byOffset;
    QHash<QString, QList<int>> byKey;
    static const QRegularExpression homograph(QStringLiteral("\\.\\d+$"));
    static const QRegularExpression nonWord(QStringLiteral("[^\\w-]+"));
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
                for (const QString &w : q.text.toLower().split(nonWord, Qt::SkipEmptyParts)) {
                    ++m_quotationCounts[w];
                    ++m_quotationWords;
                }
            }
            article.quotations.clear();
            it = byOffset.insert(where, int(m_articles.size()));
            m_articles.push_back(std::move(article));
        }
        QString head = e.headword;
        head.remove(homograph);
        const QString key = articleKey(head.section(QLatin1Char(','), 0, 0).trimmed());
        QList<int> &list = byKey[key];
        if (!list.contains(*it))
            list << *it;
    }
    // An article per lemma and class; homographs' articles are joined, the
    // one whose grammatical header names the row's class first ("fier"
    // the adjective before "se fier").
    auto namesClass = [this](int article, const QString &cgram) {
        const QString &d = m_articles[size_t(article)].definition;
        const QString header = d.left(d.indexOf(QLatin1String("</i>")));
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
                    if (merged.etymology.isEmpty())
                        merged.etymology = o.etymology;
                    merged.expressions += o.expressions;
                }
                id = int(m_articles.size());
                m_articles.push_back(std::move(merged));
            }
            j = joined.insert(key + QChar(1) + r.cgram, id);
        }
        r.articleId = *j;
    }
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
        const int rank = ranks.value(w, 0);
        double f = 0;
        if (rank > 0)
            f = frequencyOfRank(rank);
        else
            f = m_quotationCounts.value(w, 0) * perMillion;
        r.freq = std::round(f * 100.0) / 100.0;
    }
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
    QHash<QString, QString> byLemma;
    for (WordRow &r : m_rows) {
        auto it = byLemma.constFind(r.lemme);
        if (it == byLemma.constEnd()) {
            QStringList list;
            for (const QString &s : thesaurus.synonyms(r.lemme)) {
                if (TableWriter::encodable(s))
                    list << s;
                if (list.size() >= 20)
                    break;
            }
            it = byLemma.insert(r.lemme, relationlist::join(list));
        }
        r.synonyme = *it;
    }
}

void DictionaryBuilder::deriveAntonyms()
{
    const QHash<QString, QStringList> antonyms = relations::prefixAntonyms(m_rows);
    for (WordRow &r : m_rows) {
        auto it = antonyms.constFind(r.lemme);
        if (it != antonyms.constEnd())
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
    report(QStringLiteral("forms: %1 rows (%2 s)").arg(m_rows.size()).arg(t.elapsed() / 1000.0, 0, 'f', 1));
    if (!transcribe(error))
        return false;
    report(QStringLiteral("pronunciations done (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    readArticles(sources);
    report(QStringLiteral("articles: %1, quotations: %2 (%3 s)")
               .arg(m_articles.size())
               .arg(m_citations.size())
               .arg(t.elapsed() / 1000.0, 0, 'f', 1));
    readFrequencies(sources);
    readSynonyms(sources);
    deriveAntonyms();
    report(QStringLiteral("frequencies, synonyms, antonyms done (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    relations::rhymeBounds(m_rows);
    relations::homonyms(m_rows);
    report(QStringLiteral("rhymes and homonyms done (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    relations::nearWords(m_rows);
    m_anagrams = relations::anagrams(m_rows);
    report(QStringLiteral("near words and anagrams done (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    sortRows();
    return true;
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
