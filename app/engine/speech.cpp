/*
 * Synthesizes text into samples held in memory, then measures them, wraps them as a WAV file or
 * plays them. Synthesize() passes its Sound to the synthesizer as user data, and collect() appends
 * each block of samples to it. The other functions only read a finished Sound, taking its samples
 * as one channel at its rate. Playing goes through functions looked up by name at run time, so a
 * missing sound library is an error message and not a failure to start.
 */
#include "speech.h"

#include "pronunciationguess.h"

#include <espeak-ng/speak_lib.h>

#include <QLibrary>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace speech {

namespace {

// Called by the synthesizer with a block of samples, possibly none. The Sound to fill is found
// through the first event, since the callback has no argument of its own for it.
int collect(short *samples, int count, espeak_EVENT *events)
{
    if (samples && count > 0 && events && events->user_data) {
        auto *sound = static_cast<Sound *>(events->user_data);
        for (int i = 0; i < count; ++i)
            sound->samples.append(samples[i]);
    }
    return 0; // go on
}

// Gives the byte order WAV requires, whatever the processor's own.
void appendLe32(QByteArray &bytes, quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    bytes.append(b, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    bytes.append(b, 2);
}

// The few declarations of the sound server's simple interface that
// playing needs; the library is loaded when a sound is played, so that the
// program runs where there is none.
struct SampleSpec
{
    // The library reads this structure through a pointer, so the order and types of the fields
    // must stay those of its own sample description.
    int format;
    std::uint32_t rate;
    std::uint8_t channels;
};
constexpr int kSampleS16Le = 3;
constexpr int kStreamPlayback = 1;
using NewStream = void *(*)(const char *, const char *, int, const char *, const char *, const SampleSpec *,
                            const void *, const void *, int *);
using WriteStream = int (*)(void *, const void *, std::size_t, int *);
using DrainStream = int (*)(void *, int *);
using FreeStream = void (*)(void *);
using ErrorText = const char *(*)(int);

} // namespace

Sound Synthesize(const QString &text, QString *error)
{
    Sound sound;
    const bool started = pronunciation::WithSynthesizer([&] {
        espeak_SetSynthCallback(collect);
        const QByteArray utf8 = text.toUtf8();
        // The size counts the closing zero byte, hence the + 1.
        espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &sound);
        // Waits for the synthesis to end: collect() writes into the local sound, which must not be
        // returned before the last block.
        espeak_Synchronize();
        espeak_SetSynthCallback(nullptr);
    });
    if (!started && error)
        *error = QStringLiteral("la synthèse vocale ne démarre pas");
    return sound;
}

QByteArray WavBytes(const Sound &sound)
{
    const quint32 dataSize = quint32(sound.samples.size() * 2);
    QByteArray bytes;
    bytes.reserve(int(44 + dataSize));
    bytes.append("RIFF", 4);
    // The size of all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // samples. For 22050 samples, dataSize is 44100 and this is 44136.
    appendLe32(bytes, 36 + dataSize);
    bytes.append("WAVEfmt ", 8);
    appendLe32(bytes, 16);
    appendLe16(bytes, 1); // PCM
    appendLe16(bytes, 1); // mono
    appendLe32(bytes, quint32(sound.rate));
    // Bytes a second: 44100 at a rate of 22050, each sample taking 2 bytes.
    appendLe32(bytes, quint32(sound.rate * 2));
    appendLe16(bytes, 2);
    appendLe16(bytes, 16);
    bytes.append("data", 4);
    appendLe32(bytes, dataSize);
    for (qint16 sample : sound.samples)
        appendLe16(bytes, quint16(sample));
    return bytes;
}

int Peak(const Sound &sound)
{
    int peak = 0;
    // Widened to int before abs(), as -32768 has no positive counterpart in 16 bits.
    for (qint16 sample : sound.samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

bool Play(const Sound &sound, QString *error)
{
    QLibrary simple(QStringLiteral("pulse-simple"), 0);
    QLibrary pulse(QStringLiteral("pulse"), 0);
    auto newStream = reinterpret_cast<NewStream>(simple.resolve("pa_simple_new"));
    auto write = reinterpret_cast<WriteStream>(simple.resolve("pa_simple_write"));
    auto drain = reinterpret_cast<DrainStream>(simple.resolve("pa_simple_drain"));
    auto free = reinterpret_cast<FreeStream>(simple.resolve("pa_simple_free"));
    // Left out of the test below: without it, messages show the error's number instead of its
    // text.
    auto errorText = reinterpret_cast<ErrorText>(pulse.resolve("pa_strerror"));
    if (!newStream || !write || !drain || !free) {
        if (error)
            *error = QStringLiteral("pas de serveur de son sur ce poste");
        return false;
    }
    const SampleSpec sampleFormat{kSampleS16Le, std::uint32_t(sound.rate), 1};
    int code = 0;
    void *stream
        = newStream(nullptr, "Lexiscan", kStreamPlayback, nullptr, "lecture", &sampleFormat, nullptr, nullptr, &code);
    if (!stream) {
        if (error)
            *error = QStringLiteral("aucune sortie son (%1)")
                         .arg(errorText ? QString::fromUtf8(errorText(code)) : QString::number(code));
        return false;
    }
    // Writing can return while sound is still buffered; draining waits for the rest. A failed
    // write skips the drain, so code keeps the write's error.
    const bool played = write(stream, sound.samples.constData(), std::size_t(sound.samples.size()) * 2, &code) == 0
        && drain(stream, &code) == 0;
    // The library's function resolved above, not the C one; it closes the stream after a failure
    // too.
    free(stream);
    if (!played && error)
        *error = QStringLiteral("la lecture a échoué (%1)")
                     .arg(errorText ? QString::fromUtf8(errorText(code)) : QString::number(code));
    return played;
}

} // namespace speech
