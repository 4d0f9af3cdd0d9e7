#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ProfileFile;

// The searches of a run, for going back and forward through the words
// looked at (Alt+Left, Alt+Right), and the last words searched, offered
// again in the word's drop-down and kept in the settings file.
class SearchHistory
{
public:
    struct Visit
    {
        int mode = 0;
        QString word;
        bool operator==(const Visit &) const = default;
    };

    // The most words the drop-down offers.
    static constexpr int kMostRecentWords = 20;

    // A search run by the user: it becomes the current visit, and the
    // visits after the current one are forgotten (as in a browser). The
    // same search twice in a row is one visit. Its word goes to the front
    // of the recent words.
    void record(const Visit &visit);

    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_visits.size(); }
    // Moves to the previous or the next visit and gives it; nothing moves
    // (and the current visit comes back) at either end.
    Visit back();
    Visit forward();
    int visitCount() const { return int(m_visits.size()); }

    // The recent words, the latest first, each once, at most
    // kMostRecentWords.
    QStringList recentWords() const { return m_recent; }
    void setRecentWords(const QStringList &words);

private:
    QList<Visit> m_visits;
    qsizetype m_current = -1;
    QStringList m_recent;
};

namespace searchhistory {

// The key of the recent words in the place section: one comma text.
QString recentWordsKey();
QStringList readRecentWords(const ProfileFile &file);
// Raises ProfileError when the file cannot be written.
void writeRecentWords(ProfileFile &file, const QStringList &words);

} // namespace searchhistory
