#include "options.h"

namespace CommandLine {

namespace {

struct Option
{
    const char16_t *shortName; // empty when there is none
    const char16_t *longName;
    Action action;
    const char16_t *description;
};

const Option kOptions[] = {
    {u"-h", u"--help", Action::ShowHelp, u"affiche cette aide et quitte"},
    {u"-v", u"--version", Action::ShowVersion, u"affiche la version et quitte"},
    {u"", u"--dictionary-size", Action::PrintDictionarySize,
     u"affiche le nombre de mots du dictionnaire et quitte"},
};

const Option *find(const QString &argument)
{
    for (const Option &option : kOptions) {
        if (argument == QString::fromUtf16(option.longName)
            || (option.shortName[0] && argument == QString::fromUtf16(option.shortName)))
            return &option;
    }
    return nullptr;
}

QString longNameOf(Action action)
{
    for (const Option &option : kOptions) {
        if (option.action == action)
            return QString::fromUtf16(option.longName);
    }
    return {};
}

} // namespace

Request parse(const QStringList &arguments)
{
    Request request;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (const Option *option = optionsEnded ? nullptr : find(argument)) {
            if (option->action == Action::ShowHelp || request.action == Action::ShowHelp) {
                request.action = Action::ShowHelp;
            } else if (request.action != Action::OpenWindow && request.action != option->action) {
                request.error = QStringLiteral("les options %1 et %2 s'excluent").arg(longNameOf(request.action),
                                                                                  QString::fromUtf16(option->longName));
                request.action = Action::Refuse;
                return request;
            } else {
                request.action = option->action;
            }
            continue;
        }
        if (!optionsEnded && argument.startsWith(QStringLiteral("--"))) {
            request.action = Action::Refuse;
            request.error = QStringLiteral("option inconnue : %1").arg(argument);
            return request;
        }
        if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            request.toolkitArguments.append(argument);
            continue;
        }
        // Only the toolkit's own options take values (-display :1).
        if (!optionsEnded && !request.toolkitArguments.isEmpty()
            && request.toolkitArguments.last().startsWith(u'-')) {
            request.toolkitArguments.append(argument);
            continue;
        }
        request.action = Action::Refuse;
        request.error = QStringLiteral("argument inattendu : %1").arg(argument);
        return request;
    }
    return request;
}

QString helpText()
{
    QString text = QStringLiteral(
        "Utilisation : lexiscan [OPTION]\n"
        "Cherche des mots français : rimes phonétiques et graphiques, mots commençant,\n"
        "terminant ou contenant un texte, tirages de Scrabble, grilles de mots croisés.\n"
        "\n"
        "Sans option, la fenêtre du programme s'ouvre.\n"
        "\n");
    for (const Option &option : kOptions) {
        const QString names = option.shortName[0]
            ? QString::fromUtf16(option.shortName) + QStringLiteral(", ") + QString::fromUtf16(option.longName)
            : QStringLiteral("    ") + QString::fromUtf16(option.longName);
        text += QStringLiteral("  ") + names.leftJustified(24) + QString::fromUtf16(option.description) + u'\n';
    }
    text += QStringLiteral(
        "\n"
        "Les options de la boîte à outils graphique (-display, -platform, -style...)\n"
        "sont acceptées.\n");
    return text;
}

QString versionText(const QString &version)
{
    return QStringLiteral("Lexiscan %1\n").arg(version);
}

QString refusalText(const QString &error)
{
    return QStringLiteral("lexiscan : %1\nEssayez « lexiscan --help » pour plus d'informations.\n").arg(error);
}

} // namespace CommandLine
