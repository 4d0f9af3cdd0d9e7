#pragma once

#include <QString>

// One row of the dictionary table while it is being built.
struct WordRow
{
    QString ortho;
    QString lemme;
    QString cgram;
    QString genre;
    QString ph;
    bool thirdPlural = false;
    int verbGroup = 0; // a verb's conjugation group (1, 2, 3), 0 for other words
    double freq = 0;
    int nbrime = 1;
    int nbanag = 0;
    int lemmaId = -1; // rows of one lemma share this number
    int articleId = -1; // the lemma's article of the historical dictionary
    QString homonyme;
    QString approchant;
    QString synonyme;
    QString antonyme;
};
