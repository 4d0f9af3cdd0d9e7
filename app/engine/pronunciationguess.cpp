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
    if (word.trimmed().isEmpty())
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
