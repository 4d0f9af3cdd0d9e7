/*
 * Turns the XML reader's English error messages into French. french() trims the message and tries
 * the patterns from top to bottom; the first that fits the whole message supplies the French text,
 * into which the captured parts are put. The list of expected things in an "Expected" message goes
 * through frenchList() on the way. A message that no pattern fits comes back trimmed but otherwise
 * unchanged.
 */
#include "xmlmessages.h"

#include <QRegularExpression>

namespace XmlMessages {

namespace {

// One row of the table. Order matters where two expressions could fit the same message, since the
// first match wins. A \1 or \2 in the French text needs a group of that number in the expression,
// or it stays in the result as written.
struct Pattern
{
    const char *english; // a regular expression over the whole message
    const char *french; // with \1, \2 for the captured parts
};

// The reader's messages, as the toolkit writes them.
const Pattern kPatterns[] = {
    {R"(Premature end of document\.)", "fin prématurée du document"},
    {R"(Invalid document\.)", "document invalide"},
    {R"(Attribute '(.*)' redefined\.)", "l'attribut « \\1 » est donné deux fois"},
    {R"(Expected (.*), but got '(.*)'\.)", "« \\2 » trouvé là où \\1 était attendu"},
    {R"(Unexpected '(.*)'\.)", "« \\1 » inattendu"},
    {R"(Expected character data\.)", "du texte était attendu"},
    {R"(Invalid entity value\.)", "valeur d'entité invalide"},
    {R"(Invalid XML version string\.)", "version XML invalide"},
    {R"(Unsupported XML version\.)", "version XML non prise en charge"},
    {R"(Encoding (.*) is unsupported)", "l'encodage \\1 n'est pas pris en charge"},
    {R"((.*) is an invalid encoding name\.)", "« \\1 » n'est pas un nom d'encodage valide"},
    {R"(Namespace prefix '(.*)' not declared)", "le préfixe d'espace de noms « \\1 » n'est pas déclaré"},
    {R"(Illegal namespace declaration\.)", "déclaration d'espace de noms interdite"},
    {R"(Unexpected character '(.*)' in public id literal\.)", "caractère « \\1 » inattendu dans un identifiant public"},
    {R"(Encountered incorrectly encoded content\.)", "contenu mal encodé"},
    {R"(Sequence '\]\]>' not allowed in content\.)", "la suite « ]]> » est interdite dans le texte"},
    {R"(The standalone pseudo attribute must appear after the encoding\.)",
     "l'attribut standalone doit suivre l'encodage"},
    {R"(Invalid attribute in XML declaration\.)", "attribut invalide dans la déclaration XML"},
    {R"(Standalone accepts only yes or no\.)", "standalone n'accepte que yes ou no"},
    {R"((.*) is an invalid processing instruction name\.)",
     "« \\1 » n'est pas un nom d'instruction de traitement valide"},
    {R"(Invalid processing instruction name\.)", "nom d'instruction de traitement invalide"},
    {R"(Entity '(.*)' not declared\.)", "l'entité « \\1 » n'est pas déclarée"},
    {R"(Entity expands to more characters than the entity expansion limit\.)",
     "une entité donne plus de caractères que la limite permise"},
    {R"(Recursive entity detected\.)", "entité récursive"},
    {R"(Reference to unparsed entity '(.*)'\.)", "référence à l'entité non analysée « \\1 »"},
    {R"(Reference to external entity '(.*)' in attribute value\.)",
     "référence à l'entité externe « \\1 » dans la valeur d'un attribut"},
    {R"(NDATA in parameter entity declaration\.)", "NDATA dans la déclaration d'une entité paramètre"},
    {R"(XML declaration not at start of document\.)", "la déclaration XML n'est pas au début du document"},
    {R"(Opening and ending tag mismatch\.)", "la balise de fin ne correspond pas à la balise ouvrante"},
    {R"(Extra content at end of document\.)", "contenu en trop à la fin du document"},
    {R"(Start tag expected\.)", "une balise ouvrante était attendue"},
    {R"(Invalid XML character\.)", "caractère XML invalide"},
    {R"(Invalid XML name\.)", "nom XML invalide"},
    {R"(Invalid character reference\.)", "référence de caractère invalide"},
};

// The words of an "Expected ..." list: "'a', 'b' or 'c'", and the reader's
// names for what it expected.
QString frenchList(QString list)
{
    // The form with the comma goes first: left to the next line, it would keep its comma and give
    // ", ou ". So "'a', 'b', or 'c'" becomes "'a', 'b' ou 'c'".
    list.replace(QStringLiteral(", or "), QStringLiteral(" ou "));
    list.replace(QStringLiteral(" or "), QStringLiteral(" ou "));
    list.replace(QStringLiteral("end tag"), QStringLiteral("une balise de fin"));
    list.replace(QStringLiteral("start tag"), QStringLiteral("une balise ouvrante"));
    return list;
}

} // namespace

QString french(const QString &readerMessage)
{
    const QString message = readerMessage.trimmed();
    for (const Pattern &pattern : kPatterns) {
        // Anchored at both ends, so an expression cannot fit a mere part of a longer message.
        const QRegularExpression english(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern.english)));
        const QRegularExpressionMatch match = english.match(message);
        if (!match.hasMatch())
            continue;
        QString text = QString::fromUtf8(pattern.french);
        // Counts down so that the text put in for \1 is not searched for \2 afterwards. "Expected
        // 'a' or 'b', but got 'c'." first puts in c, then the list, giving "« c » trouvé là où 'a'
        // ou 'b' était attendu". An expression without groups has a last index of 0 and skips the
        // loop.
        for (int i = match.lastCapturedIndex(); i >= 1; --i)
            text.replace(QStringLiteral("\\%1").arg(i),
                         i == 1 && message.startsWith(u"Expected ") ? frenchList(match.captured(i))
                                                                    : match.captured(i));
        return text;
    }
    return message;
}

} // namespace XmlMessages
