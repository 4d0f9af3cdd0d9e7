#include "pronunciationguess.h"

#include "phonetizer.h"

#include <QMutex>

#include <memory>

namespace pronunciation {

namespace {

QMutex &synthesizerLock()
{
    static QMutex mutex;
    return mutex;
}

// The phonetizer, started at the first use; null when it cannot start.
// Called with the lock held.
Phonetizer *startedPhonetizer()
{
    static std::unique_ptr<Phonetizer> phonetizer;
    static bool failed = false;
    if (!phonetizer && !failed) {
        auto started = std::make_unique<Phonetizer>();
        if (started->start())
            phonetizer = std::move(started);
        else
            failed = true;
    }
    return phonetizer.get();
}

} // namespace

QString Guess(const QString &word)
{
    // Only a word: letters, with apostrophes, hyphens or spaces between
    // them (a pattern or a stray symbol is not read aloud).
    bool letters = false;
    for (QChar c : word) {
        if (c.isLetter())
            letters = true;
        else if (c != u'\'' && c != QChar(0x2019) && c != u'-' && c != u' ')
            return {};
    }
    if (!letters)
        return {};
    const QMutexLocker lock(&synthesizerLock());
    const Phonetizer *phonetizer = startedPhonetizer();
    return phonetizer ? phonetizer->transcribe(word.trimmed().toLower(), QString(), QString(), false) : QString();
}

bool WithSynthesizer(const std::function<void()> &work)
{
    const QMutexLocker lock(&synthesizerLock());
    if (!startedPhonetizer())
        return false;
    work();
    return true;
}

} // namespace pronunciation
