/*
 * Turns error numbers and the client library's text into the French messages shown to the user. A
 * failure while connecting and a failure of a running statement go through separate functions,
 * because the same number calls for different advice in each. Both name the server through
 * ServerSettings::describe() and, where the library gave a text, add it on a second line through
 * withDetail(). No state is kept between calls.
 */
#include "servermessages.h"

namespace db::servermessages {

namespace {

// A blank detail adds nothing, so no empty pair of parentheses appears. The message is joined with
// + after its own markers are filled, so a "%1" inside it is not filled a second time.
QString withDetail(const QString &message, const QString &detail)
{
    return detail.trimmed().isEmpty() ? message : message + QStringLiteral("\n(%1)").arg(detail.trimmed());
}

// Stored as UTF-16, so it is converted with QString::fromUtf16 where it is inserted.
const char16_t *const kCredentials = u"l'utilisateur et le mot de passe viennent du groupe [lexiscan] de ~/.my.cnf";

} // namespace

// statementFailure() asks this first. A code that is not listed leaves the connection in use, and
// the failure is then put down to the statement or to its rights.
bool connectionIsLost(int code)
{
    switch (code) {
    case ServerGone:
    case ServerLost:
    case ServerLostExtended:
    case ConnectionKilled:
    case ServerShutdown:
    case InactiveTooLong:
    // On an encrypted connection a server that goes away shows as a TLS
    // error ("unexpected eof while reading").
    case TlsError: return true;
    default: return false;
    }
}

QString connectFailure(const ServerSettings &server, const QString &database, int code, const QString &detail)
{
    const QString where = server.describe();
    // The codes of a lost connection stand here with those of an unreachable host: while
    // connecting, no statement was running that could have been interrupted, so the advice is to
    // check the server and its address.
    switch (code) {
    case SocketError:
    case HostError:
    case UnknownHost:
    case ServerGone:
    case ServerLost:
    case ServerLostExtended:
        return withDetail(QStringLiteral("Le serveur du dictionnaire (%1) est injoignable : vérifiez qu'il est "
                                         "démarré et que l'adresse des réglages est la bonne.")
                              .arg(where),
                          detail);
    // These refusals concern the user, the password or the client's host, before any database
    // matters; the message therefore points to the option file and does not name the database.
    case AccessDenied:
    case AccessDeniedNoPassword:
    case HostNotAllowed:
        return withDetail(QStringLiteral("Accès refusé par le serveur du dictionnaire (%1) : vérifiez "
                                         "l'utilisateur et le mot de passe (%2).")
                              .arg(where, QString::fromUtf16(kCredentials)),
                          detail);
    // The login itself was accepted here and only the right to this database is lacking, so the
    // database is named and the credentials are not questioned.
    case AccessDeniedToDatabase:
        return withDetail(QStringLiteral("Accès refusé à la base « %1 » sur le serveur du dictionnaire (%2) : "
                                         "l'utilisateur n'a pas le droit de la lire.")
                              .arg(database, where),
                          detail);
    case UnknownDatabase:
        return withDetail(QStringLiteral("La base « %1 » n'existe pas sur le serveur du dictionnaire (%2) : "
                                         "chargez-la avec lexiscan-dictionary --server, ou corrigez son nom "
                                         "dans les réglages.")
                              .arg(database, where),
                          detail);
    // While connecting, a TLS error means that encryption could not be set up. On an open
    // connection the same number counts as a lost one, see connectionIsLost().
    case TlsError:
        return withDetail(QStringLiteral("La connexion chiffrée (TLS) au serveur du dictionnaire (%1) a "
                                         "échoué : un serveur qui n'est pas sur cette machine n'est joint que "
                                         "chiffré, avec un certificat vérifié (options ssl-ca et "
                                         "ssl-verify-server-cert du groupe [lexiscan] de ~/.my.cnf).")
                              .arg(where),
                          detail);
    default:
        return withDetail(QStringLiteral("La connexion au serveur du dictionnaire (%1) a échoué.").arg(where), detail);
    }
}

QString statementFailure(const ServerSettings &server, int code, const QString &detail)
{
    // Tested before the other codes, since a lost connection says nothing about the statement and
    // the user only has to wait for the reconnection.
    if (connectionIsLost(code)) {
        return withDetail(QStringLiteral("La connexion au serveur du dictionnaire (%1) a été perdue pendant la "
                                         "requête. Elle sera rétablie à la prochaine activation de la fenêtre.")
                              .arg(server.describe()),
                          detail);
    }
    // One message serves the three refusals; which table or database was refused is told only by
    // the detail.
    if (code == AccessDenied || code == AccessDeniedToDatabase || code == TableAccessDenied)
        return withDetail(QStringLiteral("Accès refusé par le serveur du dictionnaire (%1).").arg(server.describe()),
                          detail);
    if (code == LocalFilesRefused)
        return withDetail(QStringLiteral("Le serveur du dictionnaire (%1) refuse de lire les fichiers de cette "
                                         "machine (LOAD DATA LOCAL) : sa variable local_infile doit valoir ON "
                                         "pour le chargement.")
                              .arg(server.describe()),
                          detail);
    // Anything else is the statement's own fault: the server's message says it.
    return detail;
}

// No error number is taken, since silence gives none. The flag connecting chooses the advice:
// check the server and its address, or expect the connection to be opened again.
QString noAnswer(const ServerSettings &server, bool connecting, int seconds, const QString &detail)
{
    if (connecting)
        return withDetail(QStringLiteral("Le serveur du dictionnaire (%1) ne répond pas : aucune réponse en %2 s. "
                                         "Vérifiez qu'il est démarré et que l'adresse des réglages est la bonne.")
                              .arg(server.describe())
                              .arg(seconds),
                          detail);
    return withDetail(QStringLiteral("Le serveur du dictionnaire (%1) n'a pas répondu à la requête en %2 s : la "
                                     "connexion est fermée et sera rétablie à la prochaine activation de la "
                                     "fenêtre.")
                          .arg(server.describe())
                          .arg(seconds),
                      detail);
}

QString libraryMissing(const QString &detail)
{
    return withDetail(QStringLiteral("La bibliothèque cliente MariaDB (libmariadb.so.3, paquet libmariadb3) "
                                     "est introuvable : le serveur du dictionnaire ne peut pas être joint."),
                      detail);
}

// There is no detail to add: the connection itself succeeded, and it is refused for lacking TLS.
QString notEncrypted(const ServerSettings &server)
{
    return QStringLiteral("Le serveur du dictionnaire (%1) n'offre pas de connexion chiffrée (TLS) : un serveur "
                          "qui n'est pas sur cette machine n'est joint que chiffré.")
        .arg(server.describe());
}

} // namespace db::servermessages
