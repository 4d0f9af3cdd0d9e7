#pragma once

#include <QString>

#include <vector>

namespace db::likepattern {

// One character of a LIKE pattern: a wildcard ('%' or '_') or a character
// to match, escaped or not.
struct Token
{
    QChar c;
    bool wildcard = false;
};

// The pattern's characters, backslash escapes read.
std::vector<Token> tokens(const QString &pattern);

} // namespace db::likepattern
