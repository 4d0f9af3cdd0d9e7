#include "thesaurusreader.h"

#include <QFile>

bool ThesaurusReader::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    loadFromText(QString::fromUtf8(file.readAll()));
    return true;
}

void ThesaurusReader::loadFromText(const QString &text)
{
    m_synonyms.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype i = 0;
    if (!lines.isEmpty() && !lines.first().contains(QLatin1Char('|')))
        i = 1; // encoding line
    while (i < lines.size()) {
        const QString head = lines[i++].trimmed();
        const qsizetype bar = head.lastIndexOf(QLatin1Char('|'));
        if (bar <= 0)
            continue;
        const QString word = head.left(bar);
        const int count = head.mid(bar + 1).toInt();
        QStringList &list = m_synonyms[word];
        for (int k = 0; k < count && i < lines.size(); ++k) {
            const QStringList parts = lines[i++].trimmed().split(QLatin1Char('|'));
            for (qsizetype p = 1; p < parts.size(); ++p) {
                QString s = parts[p].trimmed();
                // "(générique)" and the like qualify the item
                const qsizetype paren = s.indexOf(QLatin1String(" ("));
                if (paren > 0)
                    s.truncate(paren);
                if (!s.isEmpty() && s != word && !list.contains(s))
                    list << s;
            }
        }
    }
}
