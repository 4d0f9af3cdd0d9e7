/*
 * Splits a LIKE pattern into characters, telling wildcards from characters to match.
 */
#include "likepattern.h"

namespace db::likepattern {

std::vector<Token> tokens(const QString &pattern)
{
    std::vector<Token> out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Takes the escaped character whatever it is; a backslash that ends the pattern has
        // nothing to escape and stands for itself.
        if (c == u'\\' && i + 1 < pattern.size())
            out.push_back({pattern[++i], false});
        else
            out.push_back({c, c == u'%' || c == u'_'});
    }
    return out;
}

} // namespace db::likepattern
