#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A word or a verse said aloud by the speech synthesizer's French voice:
// the samples it makes, as a WAV file, and played through the desktop's
// sound server.
namespace speech {

struct Sound
{
    QList<qint16> samples; // mono, 16 bits
    int rate = 22050; // samples a second
};

// The synthesizer's reading of a text; empty with the reason in error when
// the synthesizer cannot start.
Sound Synthesize(const QString &text, QString *error = nullptr);

// The sound as a WAV file (PCM, mono, 16 bits).
QByteArray WavBytes(const Sound &sound);

// The largest absolute sample: 0 for silence.
int Peak(const Sound &sound);

// Plays the sound through the desktop's sound server and waits until it
// has been played; false with the reason in error when there is no sound
// output. Meant for a worker thread.
bool Play(const Sound &sound, QString *error);

} // namespace speech
