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

    // Longest texts kept (the grid fetches them with every row).
    static constexpr int kDefinitionLimit = 600;
    static constexpr int kHeaderLimit = 160; // pronunciation notes and word class
    static constexpr int kEtymologyLimit = 300;
    static constexpr int kExpressionLimit = 500;

    static LittreEntry parse(const QString &markup);

    // The senses as simple HTML: the grammatical header in italics, then
    // one paragraph per numbered sense, quotations left out.
    QString definition;
    QString etymology;   // plain text
    QStringList expressions; // locutions and proverbs, plain text
    std::vector<Quotation> quotations;

    static QString plainText(const QString &markup);
};
