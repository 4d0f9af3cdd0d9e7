// The MariaDB client library beside the embedded one.
//
// The embedded library can open client connections itself
// (MYSQL_OPT_USE_REMOTE_CONNECTION), but not for this program: its
// mysql_init starts the embedded server first, so a program that only
// reads a dictionary server would still need a data folder; it ignores the
// TLS options of the option files, so a connection meant to be encrypted
// silently is not; and it refused the certificate of a test server that
// the client library verifies. The client library (Connector/C) does all
// of this, but it exports the same function names as the embedded library,
// which the program links: it is loaded apart, with its own symbols first
// (RTLD_DEEPBIND; without it its internal calls land in the embedded
// library and connecting fails), and reached only through a ClientApi.
#include "clientapi.h"
#include "databaseerror.h"
#include "servermessages.h"

#include <QString>

#include <dlfcn.h>

namespace db {

namespace {

template <typename T> bool resolve(void *library, const char *name, T &target, QString &missing)
{
    target = reinterpret_cast<T>(dlsym(library, name));
    if (!target)
        missing = QString::fromLatin1(name);
    return target != nullptr;
}

struct LoadedLibrary
{
    ClientApi api{};
    QString failure;
};

LoadedLibrary load()
{
    LoadedLibrary loaded;
    void *library = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!library) {
        loaded.failure = servermessages::libraryMissing(QString::fromLocal8Bit(dlerror()));
        return loaded;
    }
    ClientApi &api = loaded.api;
    QString missing;
    const bool complete = resolve(library, "mysql_init", api.init, missing)
        && resolve(library, "mysql_options", api.options, missing)
        && resolve(library, "mysql_real_connect", api.realConnect, missing)
        && resolve(library, "mysql_close", api.close, missing)
        && resolve(library, "mysql_real_query", api.realQuery, missing)
        && resolve(library, "mysql_store_result", api.storeResult, missing)
        && resolve(library, "mysql_free_result", api.freeResult, missing)
        && resolve(library, "mysql_num_fields", api.numFields, missing)
        && resolve(library, "mysql_fetch_fields", api.fetchFields, missing)
        && resolve(library, "mysql_num_rows", api.numRows, missing)
        && resolve(library, "mysql_fetch_row", api.fetchRow, missing)
        && resolve(library, "mysql_fetch_lengths", api.fetchLengths, missing)
        && resolve(library, "mysql_errno", api.errorNumber, missing)
        && resolve(library, "mysql_error", api.error, missing)
        && resolve(library, "mysql_set_character_set", api.setCharacterSet, missing)
        && resolve(library, "mysql_get_ssl_cipher", api.sslCipher, missing)
        && resolve(library, "mysql_set_local_infile_handler", api.setLocalInfileHandler, missing);
    if (!complete)
        loaded.failure = servermessages::libraryMissing(QStringLiteral("fonction %1 absente").arg(missing));
    return loaded;
}

} // namespace

const ClientApi &clientLibraryApi()
{
    // Loaded once: a library that is missing stays missing for this process.
    static const LoadedLibrary loaded = load();
    if (!loaded.failure.isEmpty())
        throw DatabaseError(loaded.failure);
    return loaded.api;
}

} // namespace db
