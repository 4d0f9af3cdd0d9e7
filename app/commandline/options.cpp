/*
 * Reads the command line into a Request and writes the texts that go with it: help, version and
 * refusals. The option table drives both sides: parse looks each argument up in it, and helpText
 * prints it row by row. Settings are applied to the search as they are met, whatever their place;
 * checks that need the whole line wait until the loop ends. The first mistake stops the reading
 * and comes back as a Request whose action is Refuse, with its message in error.
 */
#include "options.h"

namespace CommandLine {

namespace {

// The values index the headings in helpText, so a new kind needs its heading at the same position.
enum class Kind {
    Answer, // an answer of its own (help, version, size)
    Mode, // a search in one of the window's modes, with its word
    Setting, // a setting of the search, with or without a value
};

// The texts are literals that end in a zero and are never null. An empty literal means "none", so
// the code tests the first character instead of the pointer.
struct Option
{
    const char16_t *shortName; // empty when there is none
    const char16_t *longName;
    Kind kind;
    Action action;
    int mode; // the search mode of a Mode option
    const char16_t *valueName; // empty when the option takes no value
    const char16_t *description;
};

// Fills the mode of the rows that are not searches, and is where parse starts before it meets an
// answering option.
constexpr int kNoMode = -1;

// The order of the rows is the order of the help. Rows of one kind must stay together, with the
// Answer rows first, since helpText writes a heading each time the kind changes. A new Setting row
// also needs its branch in applySetting. The 26 spaces inside a two-line description line it up
// with the others.
const Option kOptions[] = {
    {u"-h", u"--help", Kind::Answer, Action::ShowHelp, kNoMode, u"", u"affiche cette aide et quitte"},
    {u"-v", u"--version", Kind::Answer, Action::ShowVersion, kNoMode, u"", u"affiche la version et quitte"},
    {u"", u"--dictionary-size", Kind::Answer, Action::PrintDictionarySize, kNoMode, u"",
     u"affiche le nombre de mots du dictionnaire et quitte"},
    {u"", u"--vers", Kind::Answer, Action::CountVerse, kNoMode, u"",
     u"[FICHIER] : syllabes, mètre et rimes de chaque vers\n"
     u"                          (l'entrée standard sans FICHIER)"},

    {u"", u"--rime", Kind::Mode, Action::Search, search::PhoneticRhyme, u"MOT", u"rime phonétique de MOT"},
    {u"", u"--rime-graphique", Kind::Mode, Action::Search, search::WrittenRhyme, u"MOT", u"rime graphique de MOT"},
    {u"", u"--terminant", Kind::Mode, Action::Search, search::EndingWith, u"TEXTE", u"mots terminant par TEXTE"},
    {u"", u"--commencant", Kind::Mode, Action::Search, search::StartingWith, u"TEXTE", u"mots commençant par TEXTE"},
    {u"", u"--contenant", Kind::Mode, Action::Search, search::Containing, u"TEXTE", u"mots contenant TEXTE"},
    {u"", u"--scrabble", Kind::Mode, Action::Search, search::Scrabble, u"TIRAGE",
     u"mots faits du TIRAGE (« ? » : un joker, deux au plus)"},
    {u"", u"--croise", Kind::Mode, Action::Search, search::Crossword, u"MOTIF",
     u"mots croisés : « _ » pour une case vide (m__son)"},
    {u"", u"--definition", Kind::Mode, Action::Search, search::Definition, u"MOT",
     u"l'article de MOT : chaque entrée, puis sa définition"},
    {u"", u"--approchant", Kind::Mode, Action::Search, search::SoundsLike, u"MOT",
     u"mots qui se prononcent à peu près comme MOT"},

    {u"", u"--richesse", Kind::Setting, Action::Search, kNoMode, u"N",
     u"sons ou lettres (rime graphique) qui riment, 1 à 10 (2)"},
    {u"", u"--prononciation", Kind::Setting, Action::Search, kNoMode, u"CODE",
     u"le code de prononciation qui rime, au lieu de celui du mot"},
    {u"", u"--min", Kind::Setting, Action::Search, kNoMode, u"N", u"au moins N lettres, de 1 à 25 (1)"},
    {u"", u"--max", Kind::Setting, Action::Search, kNoMode, u"N", u"au plus N lettres, de 1 à 25 (25)"},
    {u"", u"--syllabes-min", Kind::Setting, Action::Search, kNoMode, u"N", u"au moins N syllabes (0 : sans limite)"},
    {u"", u"--syllabes-max", Kind::Setting, Action::Search, kNoMode, u"N", u"au plus N syllabes (0 : sans limite)"},
    {u"", u"--genre", Kind::Setting, Action::Search, kNoMode, u"LISTE", u"genres gardés : m,f,nd (tous)"},
    {u"", u"--type", Kind::Setting, Action::Search, kNoMode, u"LISTE",
     u"types gardés : nom,adj,adv,ver,aux,ono,nd (tous)"},
    {u"", u"--racines", Kind::Setting, Action::Search, kNoMode, u"", u"seulement les racines"},
    {u"", u"--orthographe-differente", Kind::Setting, Action::Search, kNoMode, u"", u"une ligne par orthographe"},
    {u"", u"--tsv", Kind::Setting, Action::Search, kNoMode, u"", u"toutes les colonnes, séparées par des tabulations"},
    {u"", u"--dossier", Kind::Setting, Action::Search, kNoMode, u"DOSSIER",
     u"lit le dictionnaire de DOSSIER (data/ et share/) au lieu de celui du programme"},
};

QString longName(const Option &option)
{
    return QString::fromUtf16(option.longName);
}

// A value name makes the value compulsory. --vers therefore leaves it empty and mentions its
// optional file in the description only.
bool takesValue(const Option &option)
{
    return option.valueName[0] != 0;
}

// The option an argument names, and the value written after "=" in it.
const Option *find(const QString &argument, QString *inlineValue, bool *hasInlineValue)
{
    // Only long options are split, at the first "=": --min=3 gives --min and 3, and a later "="
    // stays in the value. -h=x is looked up whole, matches nothing and goes to the toolkit.
    const qsizetype equals = argument.startsWith(QStringLiteral("--")) ? argument.indexOf(u'=') : -1;
    const QString name = equals > 0 ? argument.left(equals) : argument;
    *hasInlineValue = equals > 0;
    *inlineValue = equals > 0 ? argument.mid(equals + 1) : QString();
    for (const Option &option : kOptions) {
        // Without the test of the first character, an empty argument would equal the empty short
        // name of --dictionary-size and run it.
        if (name == longName(option) || (option.shortName[0] && name == QString::fromUtf16(option.shortName)))
            return &option;
    }
    // Not a mistake yet: parse may still take the argument as a file of verses or leave it to the
    // toolkit.
    return nullptr;
}

// The way back from an answering option to its name, for the messages of parse. The Setting rows
// also carry Action::Search, so their kind has to be ruled out.
QString longNameOf(Action action, int mode)
{
    for (const Option &option : kOptions) {
        if (option.kind != Kind::Setting && option.action == action && option.mode == mode)
            return longName(option);
    }
    return {};
}

// Accepts a whole decimal number between the two bounds, both included. For --richesse, " 10 "
// passes while "11", "2.5" and "3x" fail. On failure the target keeps its former value.
bool readNumber(const QString &text, int lowest, int highest, int *number)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return false;
    *number = value;
    return true;
}

// Sets the boxes named in a comma-separated list, and clears the others.
bool readBoxes(const QString &text, const QList<std::pair<QString, bool *>> &boxes, QString *unknown)
{
    // The filters start with their own defaults, so they are cleared before the list is read:
    // "m,f" must leave nd off. An empty list is accepted and leaves all the boxes off.
    for (const auto &box : boxes)
        *box.second = false;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        // Case and surrounding blanks do not count, so "M, f" names the same boxes as "m,f".
        const QString name = item.trimmed().toLower();
        bool found = false;
        for (const auto &box : boxes) {
            if (box.first == name) {
                *box.second = true;
                found = true;
            }
        }
        if (!found) {
            *unknown = item.trimmed();
            // Boxes named earlier in the list are already set by now. That does no harm, because
            // parse refuses the whole request on this result.
            return false;
        }
    }
    return true;
}

// Applies a setting to the search; returns the mistake, or an empty text.
QString applySetting(const Option &option, const QString &value, SearchRequest &search)
{
    // The branches compare names, not table positions, so rows can be moved freely but a renamed
    // option must be renamed here too.
    const QString name = longName(option);
    const QString invalid = QStringLiteral("valeur invalide pour %1 : %2").arg(name, value);
    search::Filters &f = search.filters;
    if (name == u"--richesse")
        return readNumber(value, 1, 10, &search.richness) ? QString() : invalid;
    if (name == u"--prononciation") {
        search.pronunciation = value;
        // An empty pronunciation in the request stands for the word's first one, so an empty value
        // typed by the user is refused rather than mistaken for that default.
        return value.isEmpty() ? invalid : QString();
    }
    if (name == u"--min")
        return readNumber(value, 1, 25, &f.minLetters) ? QString() : invalid;
    if (name == u"--max")
        return readNumber(value, 1, 25, &f.maxLetters) ? QString() : invalid;
    // Zero is allowed here, unlike for the letters, because it means no limit.
    if (name == u"--syllabes-min")
        return readNumber(value, 0, 25, &f.minSyllables) ? QString() : invalid;
    if (name == u"--syllabes-max")
        return readNumber(value, 0, 25, &f.maxSyllables) ? QString() : invalid;
    QString unknown;
    if (name == u"--genre") {
        const bool ok = readBoxes(value,
                                  {{QStringLiteral("m"), &f.masculine},
                                   {QStringLiteral("f"), &f.feminine},
                                   {QStringLiteral("nd"), &f.noGender}},
                                  &unknown);
        return ok ? QString() : QStringLiteral("genre inconnu : %1 (m, f ou nd)").arg(unknown);
    }
    if (name == u"--type") {
        const bool ok = readBoxes(value,
                                  {{QStringLiteral("nom"), &f.noun},
                                   {QStringLiteral("adj"), &f.adjective},
                                   {QStringLiteral("adv"), &f.adverb},
                                   {QStringLiteral("ver"), &f.verb},
                                   {QStringLiteral("aux"), &f.auxiliary},
                                   {QStringLiteral("ono"), &f.onomatopoeia},
                                   {QStringLiteral("nd"), &f.noClass}},
                                  &unknown);
        return ok ? QString() : QStringLiteral("type inconnu : %1 (nom, adj, adv, ver, aux, ono ou nd)").arg(unknown);
    }
    // These settings take no value; parse has already refused one written after "=". A name
    // without a branch would fall through to the empty text, which counts as success.
    if (name == u"--racines")
        f.rootsOnly = true;
    else if (name == u"--orthographe-differente")
        f.oneRowPerForm = true;
    else if (name == u"--tsv")
        search.allColumns = true;
    return {};
}

// Works on a copy of what was read so far and changes only the action and the message, so each
// caller can return the result at once.
Request refuse(Request request, const QString &error)
{
    request.action = Action::Refuse;
    request.error = error;
    return request;
}

} // namespace

// Each argument is tried in a fixed order: the "--" marker, a known option, the file of --vers, an
// unknown long option, a toolkit option, then the value of a toolkit option. What fits none of
// these is refused.
Request parse(const QStringList &arguments)
{
    Request request;
    bool optionsEnded = false;
    // Kept apart from request.search.mode, whose default is a real mode. With kNoMode on both
    // sides, -v given twice compares equal and is not refused as a conflict.
    int mode = kNoMode;
    QString firstSetting;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Only the first "--" is the marker. What follows is no longer looked up, so "--vers --
        // -poeme.txt" reads a file whose name begins with a dash.
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        QString value;
        bool hasInlineValue = false;
        if (const Option *option = optionsEnded ? nullptr : find(argument, &value, &hasInlineValue)) {
            if (takesValue(*option) && !hasInlineValue) {
                if (i + 1 >= arguments.size())
                    return refuse(request, QStringLiteral("l'option %1 attend une valeur").arg(longName(*option)));
                // The next argument is the value whatever it looks like: "--terminant --min"
                // searches for the text --min. The index moves on so that the loop does not read
                // it again.
                value = arguments[++i];
            } else if (option->action == Action::CountVerse && hasInlineValue) {
                // The file can be written as --vers=FILE here; in the form "--vers FILE" it
                // arrives as the next argument and is taken further down.
                request.verseFile = value;
            } else if (!takesValue(*option) && hasInlineValue) {
                return refuse(request, QStringLiteral("l'option %1 ne prend pas de valeur").arg(longName(*option)));
            }
            // Handled before the other settings so that it does not fill firstSetting, which would
            // make the check after the loop refuse "--dictionary-size --dossier D".
            if (longName(*option) == u"--dossier") {
                // Serves a search and --dictionary-size alike.
                if (value.isEmpty())
                    return refuse(request, QStringLiteral("valeur invalide pour --dossier : %1").arg(value));
                request.folder = value;
                continue;
            }
            if (option->kind == Kind::Setting) {
                const QString error = applySetting(*option, value, request.search);
                if (!error.isEmpty())
                    return refuse(request, error);
                // Whether a search follows is not known yet: "--min 3 --rime mot" is valid. The
                // name is kept for the message in case none comes.
                if (firstSetting.isEmpty())
                    firstSetting = longName(*option);
                continue;
            }
            if (option->action == Action::ShowHelp || request.action == Action::ShowHelp) {
                // Once help is asked, later answering options no longer change the action or
                // conflict with it.
                request.action = Action::ShowHelp;
            } else if (request.action != Action::OpenWindow
                       && (request.action != option->action || mode != option->mode)) {
                return refuse(request,
                              QStringLiteral("les options %1 et %2 s'excluent")
                                  .arg(longNameOf(request.action, mode), longName(*option)));
            } else {
                // The same search given twice also comes here, and the later word replaces the
                // earlier one.
                request.action = option->action;
                mode = option->mode;
                if (option->kind == Kind::Mode) {
                    request.search.mode = search::Mode(option->mode);
                    // Blanks around a word are no part of it; in a crossword
                    // pattern a space is an open cell.
                    request.search.word = option->mode == search::Crossword ? value : value.trimmed();
                }
            }
            continue;
        }
        // "--vers FILE": the file of verses, at most one.
        if (request.action == Action::CountVerse && request.verseFile.isEmpty()
            && (optionsEnded || !argument.startsWith(u'-') || argument == u"-")) {
            request.verseFile = argument == u"-" ? QString() : argument;
            continue;
        }
        // Must come before the single-dash test, which would otherwise hand a mistyped long option
        // to the toolkit.
        if (!optionsEnded && argument.startsWith(QStringLiteral("--")))
            return refuse(request, QStringLiteral("option inconnue : %1").arg(argument));
        // A lone "-" is not an option name, so it is not passed on as one.
        if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            request.toolkitArguments.append(argument);
            continue;
        }
        // Only the toolkit's own options take values (-display :1).
        if (!optionsEnded && !request.toolkitArguments.isEmpty() && request.toolkitArguments.last().startsWith(u'-')) {
            request.toolkitArguments.append(argument);
            continue;
        }
        return refuse(request, QStringLiteral("argument inattendu : %1").arg(argument));
    }
    if (request.action == Action::Search) {
        const search::Mode m = request.search.mode;
        // Reached by "--rime=" or by a word made of blanks, which trimming emptied. A crossword
        // pattern of spaces was not trimmed and passes.
        if (request.search.word.isEmpty())
            return refuse(request, QStringLiteral("l'option %1 attend une valeur").arg(longNameOf(Action::Search, m)));
        if (m == search::Scrabble && !search::RackHasLetters(request.search.word))
            return refuse(request,
                          QStringLiteral("le tirage « %1 » ne contient aucune lettre (de a à z, ou « ? » "
                                         "pour un joker)")
                              .arg(request.search.word));
        if (m == search::Scrabble && search::BlankCount(request.search.word) > search::kMostBlanks)
            return refuse(request, QStringLiteral("deux jokers « ? » au plus : %1").arg(request.search.word));
    } else if (!firstSetting.isEmpty() && request.action != Action::ShowHelp) {
        // Settings need a search to act on; help is exempt because it ignores them.
        return refuse(request, QStringLiteral("l'option %1 ne sert qu'à une recherche").arg(firstSetting));
    } else if (!request.folder.isEmpty() && request.action != Action::ShowHelp
               && request.action != Action::PrintDictionarySize && request.action != Action::CountVerse) {
        // What remains here is the opening of the window and --version.
        return refuse(request,
                      QStringLiteral("l'option --dossier ne sert qu'à une recherche, à --vers ou à "
                                     "--dictionary-size"));
    }
    return request;
}

QString helpText()
{
    QString text = QStringLiteral("Utilisation : lexiscan [OPTION]\n"
                                  "         ou : lexiscan RECHERCHE [RÉGLAGE]...\n"
                                  "Cherche des mots français : rimes phonétiques et graphiques, mots commençant,\n"
                                  "terminant ou contenant un texte, tirages de Scrabble, grilles de mots croisés.\n"
                                  "\n"
                                  "Sans option, la fenêtre du programme s'ouvre. Une recherche écrit les mots\n"
                                  "trouvés, un par ligne, sans ouvrir de fenêtre.\n"
                                  "\n");
    // The first heading is never used: previous starts at Answer, so the Answer rows follow the
    // introduction directly.
    const QString headings[] = {QString(), QStringLiteral("\nRecherches :\n"), QStringLiteral("\nRéglages :\n")};
    Kind previous = Kind::Answer;
    for (const Option &option : kOptions) {
        if (option.kind != previous) {
            text += headings[int(option.kind)];
            previous = option.kind;
        }
        // Rows without a short name get four spaces, the width of "-h, ", so that the long names
        // line up.
        QString names = option.shortName[0]
            ? QString::fromUtf16(option.shortName) + QStringLiteral(", ") + longName(option)
            : QStringLiteral("    ") + longName(option);
        if (takesValue(option))
            names += u' ' + QString::fromUtf16(option.valueName);
        text += QStringLiteral("  ") + names;
        // Descriptions start at column 26, after two spaces and names padded to 24: "    --rime
        // MOT" has 14 characters and gets 10 more. Names of 24 or more, such as
        // --orthographe-differente, keep their line and the description goes to the next.
        text += names.size() < 24 ? QString(24 - names.size(), u' ') : QStringLiteral("\n") + QString(26, u' ');
        text += QString::fromUtf16(option.description) + u'\n';
    }
    text += QStringLiteral("\n"
                           "Les réglages valent ceux du premier démarrage de la fenêtre, sauf ceux donnés.\n"
                           "Code de sortie : 0 quand des mots sont trouvés, 1 quand il n'y en a aucun,\n"
                           "2 en cas d'erreur.\n"
                           "\n"
                           "Les options de la boîte à outils graphique (-display, -platform, -style...)\n"
                           "sont acceptées.\n");
    return text;
}

QString versionText(const QString &version)
{
    return QStringLiteral("Lexiscan %1\n").arg(version);
}

// Callers quote the arguments as typed, since the escaping is done here for the whole message. A
// line break inside an argument thus cannot add a line to the two.
QString refusalText(const QString &error)
{
    // The mistake quotes what was typed: its control characters are shown,
    // not sent to the terminal.
    return QStringLiteral("lexiscan : %1\nEssayez « lexiscan --help » pour plus d'informations.\n")
        .arg(shownToTerminal(error));
}

// For display only: a typed backslash is copied unchanged, so the result cannot be turned back
// into the original text.
QString shownToTerminal(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            shown += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else if (c.category() == QChar::Other_Format)
            // Direction marks and overrides would reorder the line.
            shown += QStringLiteral("\\u") + QString::number(u, 16).toUpper().rightJustified(4, u'0');
        else
            shown += c;
    }
    return shown;
}

} // namespace CommandLine
