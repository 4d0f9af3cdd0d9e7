/*
 * Keeps the visits of a run in a list with a current position, and the recent words in a separate
 * list. Recording cuts the visits after the current one and updates both lists, while going back
 * or forward moves the position only. The functions below carry the recent words to and from the
 * settings file as one comma text.
 */
#include "searchhistory.h"

#include "commatext.h"
#include "profilefile.h"
#include "settingskeys.h"

void SearchHistory::record(const Visit &visit)
{
    if (m_current >= 0 && m_visits[m_current] == visit) {
        // Searching again is no new visit.
    } else {
        // With visits A, B, C and B current, recording D leaves A, B, D. Before the first visit
        // the position is -1, so this resizes to 0.
        m_visits.resize(m_current + 1);
        m_visits.append(visit);
        m_current = m_visits.size() - 1;
    }
    if (!visit.word.isEmpty()) {
        // Also done when the visit is a repeat, so its word still moves to the front.
        m_recent.removeAll(visit.word);
        m_recent.prepend(visit.word);
        while (m_recent.size() > kMostRecentWords)
            m_recent.removeLast();
    }
}

SearchHistory::Visit SearchHistory::back()
{
    if (m_current < 0)
        return {};
    if (canGoBack())
        --m_current;
    return m_visits[m_current];
}

SearchHistory::Visit SearchHistory::forward()
{
    if (m_current < 0)
        return {};
    if (canGoForward())
        ++m_current;
    return m_visits[m_current];
}

void SearchHistory::setRecentWords(const QStringList &words)
{
    m_recent.clear();
    for (const QString &word : words) {
        // The first occurrence of a repeated word keeps its place; words past the limit are
        // dropped.
        if (!word.isEmpty() && !m_recent.contains(word) && m_recent.size() < kMostRecentWords)
            m_recent.append(word);
    }
}

namespace searchhistory {

QString recentWordsKey()
{
    return QStringLiteral("Recherches");
}

QStringList readRecentWords(const ProfileFile &file)
{
    const QString text = file.readString(SettingsKeys::placeSection(), recentWordsKey(), QString());
    return text.isEmpty() ? QStringList() : CommaText::split(text);
}

void writeRecentWords(ProfileFile &file, const QStringList &words)
{
    file.writeString(SettingsKeys::placeSection(), recentWordsKey(), CommaText::join(words));
}

} // namespace searchhistory
