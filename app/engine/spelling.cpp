#include "spelling.h"

namespace search {

QString LigatureSpelling(const QString &typed)
{
    QString result;
    result.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        const QChar next = i + 1 < typed.size() ? typed.at(i + 1) : QChar();
        const char16_t first = c.toLower().unicode();
        if ((first == u'o' || first == u'a') && next.toLower() == u'e') {
            // The dictionary writes them in small letters; its comparisons
            // do not take "Œ" for "œ".
            result += first == u'o' ? QChar(u'œ') : QChar(u'æ');
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace search
