#pragma once

#include <QHash>
#include <QString>

// Pronunciations in the dictionary's code, one character per phoneme:
// vowels a e E i o O u y 2 9 ° @ § 5 1, semi-vowels j w 8, consonants
// p b t d k g f v s z S Z m n N G l R x. The speech synthesizer's French
// voice reads the written form; its reading is mapped to the code and
// corrected where it is known to go wrong.
class Phonetizer
{
public:
    Phonetizer();
    ~Phonetizer();
    Phonetizer(const Phonetizer &) = delete;
    Phonetizer &operator=(const Phonetizer &) = delete;

    // Starts the synthesizer's French voice; false when it cannot.
    bool start(QString *error = nullptr);

    // The synthesizer's IPA reading of a text (words joined, no stress).
    QString ipa(const QString &text) const;

    // The pronunciation of a written form, without word-class corrections;
    // english tells whether the synthesizer read it as an English word.
    QString formReading(const QString &form, bool *english = nullptr) const;
    // The reading of a word without a vowel letter ("brrr" bR, "pst",
    // "crwth" kRut, w being a vowel there); empty for other words.
    static QString consonantReading(const QString &form);
    // A French reading of a form the synthesizer reads as English, made
    // of its two halves; empty when none is French.
    QString frenchReading(const QString &form) const;
    // Whether a spelling has the look of an English word (w, k, sh, oo,
    // ee, oa, -ing...): a loanword, whose English reading stands.
    static bool looksEnglish(const QString &form);

    // The pronunciation of a form of a given class (the form reading plus
    // the corrections that depend on the class and on the override list).
    QString transcribe(const QString &form, const QString &cgram, const QString &lemma, bool thirdPlural) const;

    // IPA (as the synthesizer writes it) to the dictionary's code.
    static QString fromIpa(const QString &ipa);
    // Corrections that depend on the spelling only: the semi-vowel of
    // "nuit", the "gn" of "agneau".
    static QString spellingRules(const QString &form, const QString &code);
    // Corrections that depend on the class: "-ent" and "-tions" verb forms,
    // and the override list.
    static QString classRules(const QString &form, const QString &code, const QString &cgram, const QString &lemma,
                              bool thirdPlural);

    // True when the override list decides the pronunciation of this form.
    static bool hasOverride(const QString &form, const QString &cgram, const QString &lemma);

    static bool isVowel(QChar c);
    static int syllables(const QString &code);

private:
    bool m_started = false;
};
