#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One article of the historical dictionary, read from its markup (bold
// sense numbers, section titles in <b><big>, quotations as three coloured
// spans: text, author, work). Quotations of the historical section (Old
// French) are left out.
class LittreEntry
{
public:
    struct Quotation
    {
        QString text;
        QString author; // as abbreviated in the dictionary
        QString work;
    };

    // Longest texts kept (the grid fetches them with every row). The first
    // sense is kept whole whatever its length; the next ones whole while
    // the definition stays under kDefinitionLimit, then by their first
    // sentence while it stays under kOverviewLimit (or, after a long first
    // sense, within as many characters more).
    static constexpr int kDefinitionLimit = 600;
    static constexpr int kOverviewLimit = 1000;
    static constexpr int kGlossLimit = 120;
    static constexpr int kHeaderLimit = 160; // pronunciation notes and word class
    static constexpr int kEtymologyLimit = 300;
    static constexpr int kExpressionLimit = 500;

    static LittreEntry parse(const QString &markup);

    // The senses as simple HTML: the grammatical header in italics, then
    // one paragraph per numbered sense, quotations left out.
    QString definition;
    QString header; // the whole grammatical header, plain text
    QString pronunciation; // the header's first parenthesis: "(sou-van)" -> "sou-van"

    QString etymology; // plain text
    QStringList expressions; // locutions and proverbs, plain text
    // Words the article names as the opposite of its headword ("il est
    // opposé à sale", "c'est l'opposé de direct"), as written there; a
    // mere contrast ("par opposition à la ville") is not one.
    QStringList opposites;
    std::vector<Quotation> quotations;
    // How many quotations the article has (kept when they are handed out):
    // a measure of how much the word was used.
    int quotationCount = 0;

    static QString plainText(const QString &markup);
    // The text of a sense with only balanced bold and italics left.
    static QString senseMarkup(const QString &markup);
    // The header as shown: a long pronunciation note is shortened, the
    // class that follows it is kept.
    static QString shortHeader(const QString &header);
};
