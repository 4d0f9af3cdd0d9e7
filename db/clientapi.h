#pragma once

// The client functions of a MariaDB library, as a table: the embedded
// library this program links (its connections run on the server inside the
// process) or the client library loaded for a dictionary server. Both
// libraries declare the same functions with the same names, so they cannot
// both be linked; the client library is loaded apart (remoteclient.cpp) and
// reached only through this table. Internal to the database layer.
#include "connection.h"

#include <mysql.h>

#include <functional>

namespace db {

struct ClientApi
{
    decltype(&::mysql_init) init;
    decltype(&::mysql_options) options;
    decltype(&::mysql_real_connect) realConnect;
    decltype(&::mysql_close) close;
    decltype(&::mysql_real_query) realQuery;
    decltype(&::mysql_store_result) storeResult;
    decltype(&::mysql_free_result) freeResult;
    decltype(&::mysql_num_fields) numFields;
    decltype(&::mysql_fetch_fields) fetchFields;
    decltype(&::mysql_num_rows) numRows;
    decltype(&::mysql_fetch_row) fetchRow;
    decltype(&::mysql_fetch_lengths) fetchLengths;
    decltype(&::mysql_errno) errorNumber;
    decltype(&::mysql_error) error;
    // Null for the embedded library, whose connections are never remote.
    decltype(&::mysql_set_character_set) setCharacterSet = nullptr;
    decltype(&::mysql_get_ssl_cipher) sslCipher = nullptr;
    decltype(&::mysql_set_local_infile_handler) setLocalInfileHandler = nullptr;
};

// An open connection and the library it belongs to.
struct Connection::Handle
{
    MYSQL *mysql = nullptr;
    const ClientApi *api = nullptr;
};

// What shows that a statement runs (Connection::setBusyIndicator).
std::function<void(bool)> &busyIndicator();

// Tells the busy indicator (the window's hourglass) that a statement runs,
// for the life of the object, whatever happens.
class BusyGuard
{
public:
    explicit BusyGuard(bool wanted)
        : m_active(wanted && busyIndicator())
    {
        if (m_active)
            busyIndicator()(true);
    }
    ~BusyGuard()
    {
        if (m_active)
            busyIndicator()(false);
    }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool m_active;
};

// The library linked into the program (the embedded server's).
const ClientApi &embeddedApi();
// The MariaDB client library, loaded on first use and kept until the
// process ends. Raises DatabaseError (in French) when it cannot be loaded.
const ClientApi &clientLibraryApi();

} // namespace db
