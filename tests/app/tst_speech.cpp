// The synthesizer's voice: a word and a verse made into sound, saved as a
// WAV file, and the sound output that may be missing.
#include "pronunciationguess.h"
#include "speech.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// These tests check that sound comes out and that its container is well formed, not how it sounds:
// peaks, sizes and header tags can be compared exactly or against a floor, while the samples
// themselves are not compared.
class TestSpeech : public QObject
{
    Q_OBJECT

private slots:
    void synthesisToFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shortest"); // in samples
        QTest::addRow("a word") << QStringLiteral("chanson") << 4000;
        QTest::addRow("a verse") << QString::fromUtf8("Demain, dès l'aube, à l'heure où blanchit la campagne") << 40000;
    }
    void synthesisToFile()
    {
        QFETCH(QString, text);
        QFETCH(int, shortest);
        QString error;
        const speech::Sound sound = speech::Synthesize(text, &error);
        QCOMPARE(error, QString());
        // The bound is a floor, so a longer sound passes; the message carries the real sample
        // count, which a bare QVERIFY would not print.
        QVERIFY2(sound.samples.size() >= shortest, qPrintable(QString::number(sound.samples.size())));
        // A long enough run of zeros would pass the length check, so the peak is what rules out
        // silence.
        QVERIFY(speech::Peak(sound) > 1000);

        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("son.wav"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(speech::WavBytes(sound));
        // Closing flushes the buffered bytes to disk and lets the same QFile be opened again, this
        // time for reading.
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A 44-byte header, then two bytes a sample: 4000 samples give 8044 bytes.
        QCOMPARE(bytes.size(), 44 + sound.samples.size() * 2);
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        // Offset 8 skips the RIFF tag and the four-byte size behind it, which goes unchecked.
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
    }

    void emptyTextIsSilent()
    {
        QCOMPARE(speech::Peak(speech::Synthesize(QString())), 0);
        // A sound with no samples still yields a whole header and nothing after it.
        QCOMPARE(speech::WavBytes(speech::Sound()).size(), 44);
    }

    // Guessing a pronunciation between two syntheses leaves both right.
    void guessAndSpeechShareTheSynthesizer()
    {
        QCOMPARE(pronunciation::Guess(QStringLiteral("chanson")), QString::fromUtf8("S@s§"));
        // The order matters: this synthesis sits between two guesses, so state it left behind
        // would show in the second.
        QVERIFY(speech::Peak(speech::Synthesize(QStringLiteral("chanson"))) > 1000);
        QCOMPARE(pronunciation::Guess(QStringLiteral("maison")), QString::fromUtf8("mEz§"));
    }

    void guessesOnlyWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("guessed");
        QTest::addRow("a name") << QString::fromUtf8("Hélène") << true;
        QTest::addRow("with an apostrophe and a hyphen") << QStringLiteral("aujourd'hui-là") << true;
        QTest::addRow("digits") << QStringLiteral("1234") << false;
        QTest::addRow("a pattern") << QStringLiteral("ch%t") << false;
        QTest::addRow("a quote") << QStringLiteral("a\"b") << false;
        QTest::addRow("spaces only") << QStringLiteral("  ") << false;
    }
    void guessesOnlyWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, guessed);
        // Only emptiness is compared: an empty guess is how Guess reports text it refuses.
        QCOMPARE(!pronunciation::Guess(text).isEmpty(), guessed);
    }

    // With no sound server, playing fails at once and says why.
    void playingWithoutSoundOutput()
    {
        if (qEnvironmentVariableIsSet("PULSE_SERVER") || qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            QSKIP("a sound server may be running here");
        QString error;
        QVERIFY(!speech::Play(speech::Synthesize(QStringLiteral("chat")), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSpeech)
#include "tst_speech.moc"
