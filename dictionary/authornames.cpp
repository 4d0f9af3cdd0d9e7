/*
 * Turns an abbreviated or capitalised author name into a readable one. The whitespace is
 * normalised and a fixed table is tried first; a name that isn't listed is recased by rule
 * instead, so a missing entry is not reported as a failure. Recasing can restore capitals, lower
 * French particles and spell out the title Madame, but it can't supply letters that an
 * abbreviation left out, so such a name needs its own entry to be shown in full. The table is the
 * only shared state, built once and not changed afterwards.
 */
#include "authornames.h"

#include <QHash>

namespace authornames {

namespace {

// Hands out the one shared hash by const reference, so a lookup doesn't copy it. The reference
// stays valid until static objects are destroyed at program exit.
const QHash<QString, QString> &table()
{
    // Built on the first call and then reused; the language guarantees that a local static is
    // initialised once even when several threads arrive together. Keys match exactly, including
    // case, accents, full stops and inner spaces, so each supported spelling has its own row:
    // "RAB.", "RABEL." and "RABELAIS" lead to the same value. A new key must not have outer or
    // doubled spaces, because the lookup collapses those and would never find it. If a key is
    // entered twice, the later row replaces the earlier one.
    static const QHash<QString, QString> names = {
        {QStringLiteral("VOLT."), QStringLiteral("Voltaire")},
        {QStringLiteral("BOSSUET"), QStringLiteral("Jacques-Bénigne Bossuet")},
        {QStringLiteral("CORN."), QStringLiteral("Pierre Corneille")},
        {QStringLiteral("RAC."), QStringLiteral("Jean Racine")},
        {QStringLiteral("SÉV."), QStringLiteral("Madame de Sévigné")},
        {QStringLiteral("MOL."), QStringLiteral("Molière")},
        {QStringLiteral("MONT."), QStringLiteral("Michel de Montaigne")},
        {QStringLiteral("LA FONT."), QStringLiteral("Jean de La Fontaine")},
        {QStringLiteral("AMYOT"), QStringLiteral("Jacques Amyot")},
        {QStringLiteral("BOILEAU"), QStringLiteral("Nicolas Boileau")},
        {QStringLiteral("J. J. ROUSS."), QStringLiteral("Jean-Jacques Rousseau")},
        {QStringLiteral("PASC."), QStringLiteral("Blaise Pascal")},
        {QStringLiteral("PASCAL"), QStringLiteral("Blaise Pascal")},
        {QStringLiteral("FROISS."), QStringLiteral("Jean Froissart")},
        {QStringLiteral("MASS."), QStringLiteral("Jean-Baptiste Massillon")},
        {QStringLiteral("PARÉ"), QStringLiteral("Ambroise Paré")},
        {QStringLiteral("SAINT-SIMON"), QStringLiteral("Louis de Rouvroy, duc de Saint-Simon")},
        {QStringLiteral("FÉN."), QStringLiteral("François de Fénelon")},
        {QStringLiteral("FÉNEL."), QStringLiteral("François de Fénelon")},
        {QStringLiteral("BUFF."), QStringLiteral("Georges-Louis Leclerc de Buffon")},
        {QStringLiteral("BUFFON"), QStringLiteral("Georges-Louis Leclerc de Buffon")},
        {QStringLiteral("LA BRUY."), QStringLiteral("Jean de La Bruyère")},
        {QStringLiteral("D'AUB."), QStringLiteral("Agrippa d'Aubigné")},
        {QStringLiteral("DU CANGE"), QStringLiteral("Charles du Fresne, sieur du Cange")},
        {QStringLiteral("MONTESQ."), QStringLiteral("Montesquieu")},
        {QStringLiteral("RÉGNIER"), QStringLiteral("Mathurin Régnier")},
        {QStringLiteral("ORESME"), QStringLiteral("Nicole Oresme")},
        {QStringLiteral("FLÉCH."), QStringLiteral("Esprit Fléchier")},
        {QStringLiteral("RAB."), QStringLiteral("François Rabelais")},
        {QStringLiteral("RABEL."), QStringLiteral("François Rabelais")},
        {QStringLiteral("RABELAIS"), QStringLiteral("François Rabelais")},
        {QStringLiteral("COTGRAVE"), QStringLiteral("Randle Cotgrave")},
        {QStringLiteral("O. DE SERRES"), QStringLiteral("Olivier de Serres")},
        {QStringLiteral("BÉRANG."), QStringLiteral("Pierre-Jean de Béranger")},
        {QStringLiteral("BEAUMANOIR"), QStringLiteral("Philippe de Beaumanoir")},
        {QStringLiteral("COMM."), QStringLiteral("Philippe de Commynes")},
        {QStringLiteral("ROLLIN"), QStringLiteral("Charles Rollin")},
        {QStringLiteral("MALH."), QStringLiteral("François de Malherbe")},
        {QStringLiteral("CALV."), QStringLiteral("Jean Calvin")},
        {QStringLiteral("CALVIN"), QStringLiteral("Jean Calvin")},
        {QStringLiteral("DIDER."), QStringLiteral("Denis Diderot")},
        {QStringLiteral("DIDEROT"), QStringLiteral("Denis Diderot")},
        {QStringLiteral("FONTEN."), QStringLiteral("Bernard Le Bouyer de Fontenelle")},
        {QStringLiteral("FONT."), QStringLiteral("Bernard Le Bouyer de Fontenelle")},
        {QStringLiteral("D'ALEMB."), QStringLiteral("Jean Le Rond d'Alembert")},
        {QStringLiteral("D'ALEMBERT"), QStringLiteral("Jean Le Rond d'Alembert")},
        {QStringLiteral("LANOUE"), QStringLiteral("François de La Noue")},
        {QStringLiteral("HAMILT."), QStringLiteral("Antoine Hamilton")},
        {QStringLiteral("SACI"), QStringLiteral("Isaac Lemaistre de Sacy")},
        {QStringLiteral("JOINV."), QStringLiteral("Jean de Joinville")},
        {QStringLiteral("GENLIS"), QStringLiteral("Madame de Genlis")},
        {QStringLiteral("Mme DE GENLIS"), QStringLiteral("Madame de Genlis")},
        {QStringLiteral("LAMART."), QStringLiteral("Alphonse de Lamartine")},
        {QStringLiteral("MAROT"), QStringLiteral("Clément Marot")},
        {QStringLiteral("J. MAROT"), QStringLiteral("Jean Marot")},
        {QStringLiteral("RAYNAL"), QStringLiteral("Guillaume-Thomas Raynal")},
        {QStringLiteral("RONS."), QStringLiteral("Pierre de Ronsard")},
        {QStringLiteral("BOURDAL."), QStringLiteral("Louis Bourdaloue")},
        {QStringLiteral("BOURD."), QStringLiteral("Louis Bourdaloue")},
        {QStringLiteral("REGNARD"), QStringLiteral("Jean-François Regnard")},
        {QStringLiteral("CHATEAUB."), QStringLiteral("François-René de Chateaubriand")},
        {QStringLiteral("CHATEAUBR."), QStringLiteral("François-René de Chateaubriand")},
        {QStringLiteral("MARMONTEL"), QStringLiteral("Jean-François Marmontel")},
        {QStringLiteral("SCARR."), QStringLiteral("Paul Scarron")},
        {QStringLiteral("SCARRON"), QStringLiteral("Paul Scarron")},
        {QStringLiteral("BALZ."), QStringLiteral("Jean-Louis Guez de Balzac")},
        {QStringLiteral("BALZAC"), QStringLiteral("Jean-Louis Guez de Balzac")},
        {QStringLiteral("DELILLE"), QStringLiteral("Jacques Delille")},
        {QStringLiteral("P. L. COUR."), QStringLiteral("Paul-Louis Courier")},
        {QStringLiteral("VILLEH."), QStringLiteral("Geoffroi de Villehardouin")},
        {QStringLiteral("V. HUGO"), QStringLiteral("Victor Hugo")},
        {QStringLiteral("BONNET"), QStringLiteral("Charles Bonnet")},
        {QStringLiteral("LEROUX DE LINCY"), QStringLiteral("Antoine Le Roux de Lincy")},
        {QStringLiteral("LESAGE"), QStringLiteral("Alain-René Lesage")},
        {QStringLiteral("LE SAGE"), QStringLiteral("Alain-René Lesage")},
        {QStringLiteral("SÉGUR"), QStringLiteral("Philippe-Paul de Ségur")},
        {QStringLiteral("VOIT."), QStringLiteral("Vincent Voiture")},
        {QStringLiteral("VOITURE"), QStringLiteral("Vincent Voiture")},
        {QStringLiteral("E. DESCH."), QStringLiteral("Eustache Deschamps")},
        {QStringLiteral("EUST. DESCH."), QStringLiteral("Eustache Deschamps")},
        {QStringLiteral("MAINTENON"), QStringLiteral("Madame de Maintenon")},
        {QStringLiteral("ROTR."), QStringLiteral("Jean de Rotrou")},
        {QStringLiteral("ROTROU"), QStringLiteral("Jean de Rotrou")},
        {QStringLiteral("DE LABORDE"), QStringLiteral("Léon de Laborde")},
        {QStringLiteral("DANCOURT"), QStringLiteral("Florent Carton Dancourt")},
        {QStringLiteral("DUCLOS"), QStringLiteral("Charles Pinot Duclos")},
        {QStringLiteral("DESC."), QStringLiteral("René Descartes")},
        {QStringLiteral("STAËL"), QStringLiteral("Madame de Staël")},
        {QStringLiteral("RUTEB."), QStringLiteral("Rutebeuf")},
        {QStringLiteral("DU BELLAY"), QStringLiteral("Joachim du Bellay")},
        {QStringLiteral("M. DU BELL."), QStringLiteral("Martin du Bellay")},
        {QStringLiteral("M. DU BELLAY"), QStringLiteral("Martin du Bellay")},
        {QStringLiteral("BERCHEURE"), QStringLiteral("Pierre Bersuire")},
        {QStringLiteral("MARG."), QStringLiteral("Marguerite de Navarre")},
        {QStringLiteral("CH. D'ORL."), QStringLiteral("Charles d'Orléans")},
        {QStringLiteral("RETZ"), QStringLiteral("Cardinal de Retz")},
        {QStringLiteral("CARL."), QStringLiteral("Vincent Carloix")},
        {QStringLiteral("CARLOIX"), QStringLiteral("Vincent Carloix")},
        {QStringLiteral("LOUIS XI"), QStringLiteral("Louis XI")},
        {QStringLiteral("OUDIN"), QStringLiteral("Antoine Oudin")},
        {QStringLiteral("BARTHÉL."), QStringLiteral("Jean-Jacques Barthélemy")},
        {QStringLiteral("BARTHÉLEMY"), QStringLiteral("Jean-Jacques Barthélemy")},
        {QStringLiteral("BRUN. LATINI"), QStringLiteral("Brunetto Latini")},
        {QStringLiteral("MARIV."), QStringLiteral("Marivaux")},
        {QStringLiteral("MARIVAUX"), QStringLiteral("Marivaux")},
        {QStringLiteral("LOYSEL"), QStringLiteral("Antoine Loysel")},
        {QStringLiteral("DESPER."), QStringLiteral("Bonaventure Des Périers")},
        {QStringLiteral("TH. CORN."), QStringLiteral("Thomas Corneille")},
        {QStringLiteral("VAUGEL."), QStringLiteral("Claude Favre de Vaugelas")},
        {QStringLiteral("H. DE MONDEVILLE"), QStringLiteral("Henri de Mondeville")},
        {QStringLiteral("CONDIL."), QStringLiteral("Étienne Bonnot de Condillac")},
        {QStringLiteral("CONDILL."), QStringLiteral("Étienne Bonnot de Condillac")},
        {QStringLiteral("CONDILLAC"), QStringLiteral("Étienne Bonnot de Condillac")},
        {QStringLiteral("A. CHÉN."), QStringLiteral("André Chénier")},
        {QStringLiteral("A. CHÉNIER"), QStringLiteral("André Chénier")},
        {QStringLiteral("M. J. CHÉN."), QStringLiteral("Marie-Joseph Chénier")},
        {QStringLiteral("J. B. ROUSS."), QStringLiteral("Jean-Baptiste Rousseau")},
        {QStringLiteral("BEAUMARCH."), QStringLiteral("Pierre-Augustin Caron de Beaumarchais")},
        {QStringLiteral("BEAUMARCHAIS"), QStringLiteral("Pierre-Augustin Caron de Beaumarchais")},
        {QStringLiteral("CONDORCET"), QStringLiteral("Nicolas de Condorcet")},
        {QStringLiteral("DESPORTES"), QStringLiteral("Philippe Desportes")},
        {QStringLiteral("PELLISSON"), QStringLiteral("Paul Pellisson")},
        {QStringLiteral("C. DELAV."), QStringLiteral("Casimir Delavigne")},
        {QStringLiteral("DELAV."), QStringLiteral("Casimir Delavigne")},
        {QStringLiteral("PASQUIER"), QStringLiteral("Étienne Pasquier")},
        {QStringLiteral("DUCIS"), QStringLiteral("Jean-François Ducis")},
        {QStringLiteral("GRESSET"), QStringLiteral("Jean-Baptiste Gresset")},
        {QStringLiteral("BRANT."), QStringLiteral("Pierre de Brantôme")},
        {QStringLiteral("VILLON"), QStringLiteral("François Villon")},
        {QStringLiteral("J. DE MEUNG"), QStringLiteral("Jean de Meung")},
        {QStringLiteral("MIRABEAU"), QStringLiteral("Honoré-Gabriel Riqueti de Mirabeau")},
        {QStringLiteral("CHARRON"), QStringLiteral("Pierre Charron")},
        {QStringLiteral("TRISTAN"), QStringLiteral("Tristan L'Hermite")},
        {QStringLiteral("HAUTEROCHE"), QStringLiteral("Noël Le Breton de Hauteroche")},
        {QStringLiteral("PALISSY"), QStringLiteral("Bernard Palissy")},
        {QStringLiteral("GUI PATIN"), QStringLiteral("Guy Patin")},
        {QStringLiteral("CHRIST. DE PISAN"), QStringLiteral("Christine de Pisan")},
        {QStringLiteral("BOURSAULT"), QStringLiteral("Edme Boursault")},
        {QStringLiteral("MAIRET"), QStringLiteral("Jean Mairet")},
        {QStringLiteral("MAIR."), QStringLiteral("Jean Mairet")},
        {QStringLiteral("PATRU"), QStringLiteral("Olivier Patru")},
        {QStringLiteral("BERN. DE ST-P."), QStringLiteral("Bernardin de Saint-Pierre")},
        {QStringLiteral("BERN. DE ST-PIERRE"), QStringLiteral("Bernardin de Saint-Pierre")},
        {QStringLiteral("CH. DE BERNARD"), QStringLiteral("Charles de Bernard")},
        {QStringLiteral("MONSTREL."), QStringLiteral("Enguerrand de Monstrelet")},
        {QStringLiteral("MONSTRELET"), QStringLiteral("Enguerrand de Monstrelet")},
        {QStringLiteral("H. EST."), QStringLiteral("Henri Estienne")},
        {QStringLiteral("LA BOÉTIE"), QStringLiteral("Étienne de La Boétie")},
        {QStringLiteral("VAUVENARGUES."), QStringLiteral("Vauvenargues")},
        {QStringLiteral("LAMOTTE"), QStringLiteral("Antoine Houdar de La Motte")},
        {QStringLiteral("LAPLACE"), QStringLiteral("Pierre-Simon de Laplace")},
        {QStringLiteral("MALEBR."), QStringLiteral("Nicolas Malebranche")},
        {QStringLiteral("VILLEMAIN"), QStringLiteral("Abel-François Villemain")},
        {QStringLiteral("SAINT-FOIX"), QStringLiteral("Germain-François Poullain de Saint-Foix")},
        {QStringLiteral("GILB."), QStringLiteral("Nicolas Gilbert")},
        {QStringLiteral("GILBERT"), QStringLiteral("Nicolas Gilbert")},
        {QStringLiteral("D'OLIVET"), QStringLiteral("Pierre-Joseph Thoulier d'Olivet")},
        {QStringLiteral("BASSELIN"), QStringLiteral("Olivier Basselin")},
        {QStringLiteral("LA ROCHEFOUC."), QStringLiteral("François de La Rochefoucauld")},
        {QStringLiteral("NICOLE"), QStringLiteral("Pierre Nicole")},
        {QStringLiteral("PIRON"), QStringLiteral("Alexis Piron")},
        {QStringLiteral("BAYLE"), QStringLiteral("Pierre Bayle")},
        {QStringLiteral("SULLY"), QStringLiteral("Maximilien de Béthune, duc de Sully")},
        {QStringLiteral("TH. GAUTIER"), QStringLiteral("Théophile Gautier")},
        {QStringLiteral("A. DE MUSSET"), QStringLiteral("Alfred de Musset")},
        {QStringLiteral("RACAN"), QStringLiteral("Honorat de Racan")},
        {QStringLiteral("Mme DE CAYLUS"), QStringLiteral("Madame de Caylus")},
        {QStringLiteral("DESTOUCHES"), QStringLiteral("Philippe Néricault Destouches")},
        {QStringLiteral("DESTOUCH."), QStringLiteral("Philippe Néricault Destouches")},
        {QStringLiteral("PALSGR."), QStringLiteral("John Palsgrave")},
        {QStringLiteral("MILLEV."), QStringLiteral("Charles-Hubert Millevoye")},
        {QStringLiteral("LEMERC."), QStringLiteral("Népomucène Lemercier")},
        {QStringLiteral("VAUBAN"), QStringLiteral("Sébastien Le Prestre de Vauban")},
        {QStringLiteral("LA MOTHE LE VAYER"), QStringLiteral("François de La Mothe Le Vayer")},
        {QStringLiteral("DANGEAU"), QStringLiteral("Philippe de Courcillon de Dangeau")},
        {QStringLiteral("BRÉBEUF"), QStringLiteral("Georges de Brébeuf")},
        {QStringLiteral("MACHAUT"), QStringLiteral("Guillaume de Machaut")},
        {QStringLiteral("DUMARS."), QStringLiteral("César Chesneau Du Marsais")},
        {QStringLiteral("CHAUL."), QStringLiteral("Guillaume Amfrye de Chaulieu")},
        {QStringLiteral("ST BERN."), QStringLiteral("Saint Bernard")},
        {QStringLiteral("LA ROCHEF."), QStringLiteral("François de La Rochefoucauld")},
        {QStringLiteral("MONTESQUIEU"), QStringLiteral("Montesquieu")},
    };
    // Nothing alters the hash after its construction, so const lookups from several threads need
    // no lock.
    return names;
}

// "LA HARPE" -> "La Harpe", "D'AGUESSEAU" -> "D'Aguesseau"
QString ordinaryCase(const QString &name)
{
    // Lowering everything first means the loop only has to raise the letters that begin a word,
    // and the result no longer depends on how the input was cased. The conversion follows Unicode
    // rather than the user's locale, so "É" becomes "é" everywhere.
    QString out = name.toLower();
    // True while the next letter would begin a word. It starts out true so that a letter at index
    // 0 is raised.
    bool start = true;
    // Each step replaces one character by one character, so the length stays fixed while the index
    // runs. The title replacement, which makes the string longer, waits until the loop has ended.
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // Precomposed accented letters count as letters too: the "é" in "brébeuf" doesn't end the
        // word, so the "b" after it stays lower case.
        if (c.isLetter()) {
            // With "d'aguesseau", the "d" at index 0 is raised, the apostrophe at index 1 sets the
            // flag again and the "a" at index 2 is raised. The remaining letters find the flag
            // false and stay as they are, which gives "D'Aguesseau".
            if (start)
                out[i] = c.toUpper();
            start = false;
        } else {
            // Only these four characters open a new word. Several in a row do no harm, since each
            // sets the flag again: "j.-b." becomes "J.-B.". Any other non-letter, such as a digit
            // or a bracket, clears the flag, so a letter directly after it stays lower case.
            start = c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QLatin1Char('.');
        }
    }
    // The loop has capitalised the particles as well, so they are lowered again from here on. The
    // spaces on both sides limit the match to a whole word inside the name: "A. De Vigny" becomes
    // "A. de Vigny", while a name that begins with "De" keeps its capital and "Desportes" isn't
    // touched.
    out.replace(QLatin1String(" De "), QLatin1String(" de "));
    // The same rule applies to this particle: "G. Du Vair" becomes "G. du Vair", but a leading
    // "Du" has no space before it and stays capitalised.
    out.replace(QLatin1String(" Du "), QLatin1String(" du "));
    // The space in front is what keeps "La Harpe" intact, because the article is lowered only
    // after another word. "J. DE LA TAILLE" is "J. de La Taille" at this point and ends as "J. de
    // la Taille". Values from the table don't pass through here, so "Jean de La Fontaine" keeps
    // its capital.
    out.replace(QLatin1String(" La "), QLatin1String(" la "));
    // Relies on the loop, which has brought the title to the form "Mme" whatever its original
    // casing. The match is case-sensitive and includes the following space, so the letters "mme"
    // inside a word are left alone, and so is a title with nothing after it. "Mme DE TENCIN"
    // passes through "Mme De Tencin" and "Mme de Tencin" to "Madame de Tencin".
    out.replace(QLatin1String("Mme "), QLatin1String("Madame "));
    return out;
}

} // namespace

// The result doesn't show whether it came from the table or from the recasing rule, so a caller
// that needs to know has to find out separately. Empty or blank input comes back as an empty
// string: the table has no empty key, and recasing has nothing to change.
QString fullName(const QString &abbreviated)
{
    // Trims both ends and turns each inner run of whitespace, including tabs and line breaks, into
    // one space. "J.  J. ROUSS." with two spaces thus finds the key "J. J. ROUSS.". Case and
    // punctuation are kept, so "VOLT" without its full stop misses the entry "VOLT." and is only
    // recased, to "Volt".
    const QString key = abbreviated.simplified();
    const auto it = table().constFind(key);
    // The iterator and the end marker must belong to the same hash; this holds because both calls
    // to table() return the same static object.
    if (it != table().constEnd())
        return *it;
    // Passes on the normalised key, not the raw argument, because the particle replacements look
    // for plain spaces: a tab before "DE" would otherwise prevent both its capital and its
    // lowering. An abbreviation without an entry stays abbreviated, so "ROUSS." becomes "Rouss.".
    return ordinaryCase(key);
}

} // namespace authornames
