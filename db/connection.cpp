#include "connection.h"
#include "clientapi.h"
#include "codepage.h"
#include "query.h"
#include "servermessages.h"

#include <mysql.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace db {

std::function<void(bool)> &busyIndicator()
{
    static std::function<void(bool)> indicator;
    return indicator;
}

const ClientApi &embeddedApi()
{
    static const ClientApi api{&::mysql_init,        &::mysql_options,    &::mysql_real_connect,
                               &::mysql_close,       &::mysql_real_query, &::mysql_store_result,
                               &::mysql_free_result, &::mysql_num_fields, &::mysql_fetch_fields,
                               &::mysql_num_rows,    &::mysql_fetch_row,  &::mysql_fetch_lengths,
                               &::mysql_errno,       &::mysql_error};
    return api;
}

namespace {

struct ServerState
{
    std::mutex mutex;
    bool started = false;
    QString failure; // set when the server library refused to start
};

ServerState &serverState()
{
    static ServerState state;
    return state;
}

QString argumentValue(const QStringList &arguments, const QString &name)
{
    const QString prefix = name + u'=';
    QString value;
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            value = argument.mid(prefix.size());
    }
    return value;
}

// Runs f with the process's standard error captured; returns what it wrote
// (also passed on to the real standard error).
template <typename F> QString captureStandardError(F f)
{
    std::fflush(stderr);
    FILE *capture = std::tmpfile();
    const int saved = capture ? dup(STDERR_FILENO) : -1;
    if (capture && saved >= 0)
        dup2(fileno(capture), STDERR_FILENO);
    f();
    std::fflush(stderr);
    QString text;
    if (capture && saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::rewind(capture);
        QByteArray bytes;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0)
            bytes.append(buffer, qsizetype(n));
        if (!bytes.isEmpty())
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        text = QString::fromLocal8Bit(bytes).trimmed();
    }
    if (capture)
        std::fclose(capture);
    return text;
}

// The server's reasons for refusing to start, from what it wrote on the
// standard error: one reason a line, without the library's decoration
// ('Got ERROR: "unknown: Can't create/write to file ..." errno: 2000').
QString startFailureMessage(const QString &output)
{
    static const QRegularExpression decorated(QStringLiteral(R"re(^Got ERROR: "(.*)" errno: \d+$)re"));
    static const QRegularExpression program(QStringLiteral(R"re(^(unknown|mysqld|mariadbd|lexiscan): )re"));
    QStringList reasons;
    for (QString line : output.split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (const QRegularExpressionMatch match = decorated.match(line); match.hasMatch())
            line = match.captured(1);
        line.remove(program);
        if (!line.isEmpty() && !reasons.contains(line))
            reasons.append(line);
    }
    QString message = QStringLiteral("Le serveur de la base de données n'a pas pu démarrer.");
    if (!reasons.isEmpty())
        message += u'\n' + reasons.join(u'\n');
    return message;
}

} // namespace

const char *Connection::sessionSqlMode()
{
    return "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";
}

QStringList Connection::defaultServerArguments()
{
    return {
        QStringLiteral("--basedir=./"),
        QStringLiteral("--datadir=./data"),
        QStringLiteral("--character-sets-dir=./share/charsets"),
        QStringLiteral("--language=./share/french"),
        QStringLiteral("--skip-innodb"),
        QStringLiteral("--key_buffer_size=8M"),
        // The 10.11 server does not start without these two. --skip-innodb
        // alone fails while InnoDB stays the default engine, and
        // --language only names a folder: the messages stay English unless
        // the French messages are asked for by name.
        QStringLiteral("--lc-messages=fr_FR"),
        QStringLiteral("--default-storage-engine=MyISAM"),
        // The dictionary is only read: a table found damaged is reported,
        // never repaired (rewritten) behind the user's back.
        QStringLiteral("--myisam-recover-options=OFF"),
    };
}

Connection::Connection(QObject *parent)
    : QObject(parent)
{
}

Connection::~Connection()
{
    close();
}

void Connection::setBusyIndicator(std::function<void(bool busy)> indicator)
{
    busyIndicator() = std::move(indicator);
}

bool Connection::serverStarted()
{
    std::lock_guard lock(serverState().mutex);
    return serverState().started;
}

void Connection::startServer()
{
    ServerState &state = serverState();
    std::lock_guard lock(state.mutex);
    if (state.started)
        return;
    if (!state.failure.isEmpty())
        throw DatabaseError(state.failure);

    // The server cannot start without these; checking them first keeps the
    // server library unstarted, so that a later attempt can succeed once the
    // files are in place.
    const QString dataDir = argumentValue(m_serverArguments, QStringLiteral("--datadir"));
    if (!dataDir.isEmpty() && !QFileInfo(dataDir).isDir()) {
        throw DatabaseError(QStringLiteral("Le répertoire de données « %1 » est introuvable "
                                           "(répertoire courant : %2) : le serveur ne peut pas démarrer.")
                                .arg(dataDir, QDir::currentPath()));
    }
    const QString language = argumentValue(m_serverArguments, QStringLiteral("--language"));
    if (!language.isEmpty() && !QFileInfo(QDir(language).filePath(QStringLiteral("errmsg.sys"))).isFile()) {
        throw DatabaseError(QStringLiteral("Impossible de trouver le fichier de messages « %1 » "
                                           "(répertoire courant : %2) : le serveur ne peut pas démarrer.")
                                .arg(QDir(language).filePath(QStringLiteral("errmsg.sys")), QDir::currentPath()));
    }

    // argv[0] is skipped by the library, like a program name.
    std::vector<QByteArray> storage;
    storage.emplace_back("lexiscan");
    for (const QString &argument : m_serverArguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A private option group: the user's own option files (an
    // sql_mode=ANSI_QUOTES, say) must not change how statements are read.
    static char group1[] = "lexiscan_embedded";
    static char *groups[] = {group1, nullptr};

    // The server library turns transparent huge pages off for the whole
    // process, a rule meant for a server's own buffers; the program keeps
    // the system's setting, under which the heap range of large results asks
    // for them.
#if defined(__linux__) && defined(PR_GET_THP_DISABLE)
    const int hugePagesOff = prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0);
#endif
    // The server library sets the process's file mode mask for its own
    // files (0006: group-writable); the files the program writes next
    // (settings, lists, PDFs) keep the user's.
    const mode_t userMask = umask(0);
    umask(userMask);
    int rc = 0;
    const QString output
        = captureStandardError([&] { rc = mysql_library_init(int(argv.size() - 1), argv.data(), groups); });
    umask(userMask);
#if defined(__linux__) && defined(PR_GET_THP_DISABLE)
    if (hugePagesOff == 0 && prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 1)
        prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
#endif
    if (rc != 0) {
        state.failure = startFailureMessage(output);
        throw DatabaseError(state.failure);
    }
    state.started = true;
}

void Connection::open()
{
    if (m_mysql)
        return;
    m_schema.clear();
    m_mysql = m_server.isSet() ? connectToServer() : connectEmbedded();
    m_opening = true;
    try {
        if (!m_database.isEmpty()) {
            QString name = m_database;
            name.replace(u'`', QStringLiteral("``"));
            execute(QStringLiteral("USE `%1`").arg(name));
        }
        // The statements are written for the embedded server's own mode: a
        // dictionary server started with NO_BACKSLASH_ESCAPES would let a
        // quote of the user's text end its literal, one with ANSI_QUOTES
        // would read every double-quoted literal as a column's name.
        execute(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(sessionSqlMode())));
        execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        m_opening = false;
        if (m_afterConnect)
            m_afterConnect(*this);
    } catch (...) {
        m_opening = false;
        close();
        throw;
    }
}

Connection::Handle *Connection::connectEmbedded()
{
    startServer();

    auto *handle = new Handle;
    handle->api = &embeddedApi();
    handle->mysql = mysql_init(nullptr);
    if (!handle->mysql) {
        delete handle;
        throw DatabaseError(QStringLiteral("Mémoire insuffisante pour ouvrir la connexion."));
    }
    MYSQL *m = handle->mysql;
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "latin1");
    const unsigned int timeout = unsigned(m_connectTimeout);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(m, MYSQL_OPT_USE_EMBEDDED_CONNECTION, nullptr);

    auto fail = [&]() {
        const QString message = codepage::fromWindows1252(QByteArray(mysql_error(m)));
        const int code = int(mysql_errno(m));
        mysql_close(m);
        delete handle;
        throw DatabaseError(message.isEmpty() ? QStringLiteral("La connexion à la base de données a échoué.") : message,
                            code);
    };
    {
        BusyGuard busy(m_showHourglass);
        // No database at connect time: the embedded library gives no message
        // for an unknown one. Selecting it afterwards with USE does (1049).
        // Multi-statement execution stays off: one statement per call.
        if (!mysql_real_connect(m, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0))
            fail();
    }
    return handle;
}

void Connection::close()
{
    for (const QPointer<Query> &query : std::vector<QPointer<Query>>(m_queries)) {
        if (query)
            query->close();
    }
    m_schema.clear();
    if (!m_mysql)
        return;
    m_mysql->api->close(m_mysql->mysql);
    delete m_mysql;
    m_mysql = nullptr;
}

void Connection::dropLostConnection()
{
    if (!m_mysql)
        return;
    m_mysql->api->close(m_mysql->mysql);
    delete m_mysql;
    m_mysql = nullptr;
}

void Connection::attach(Query *query)
{
    m_queries.emplace_back(query);
}

void Connection::detach(Query *query)
{
    std::erase_if(m_queries, [query](const QPointer<Query> &q) { return q.isNull() || q == query; });
}

void Connection::raiseLastError()
{
    const ClientApi &api = *m_mysql->api;
    MYSQL *m = m_mysql->mysql;
    const QString detail = codepage::fromWindows1252(QByteArray(api.error(m)));
    const int code = int(api.errorNumber(m));
    if (!m_server.isSet())
        throw DatabaseError(detail, code);
    const bool unanswered = servermessages::connectionIsLost(code) && m_statementClock.isValid()
        && m_statementClock.elapsed() >= qint64(m_readTimeout) * 1000 - 250;
    const QString message = unanswered ? servermessages::noAnswer(m_server, m_opening, m_readTimeout, detail)
        : m_opening                    ? servermessages::connectFailure(m_server, m_database, code, detail)
                                       : servermessages::statementFailure(m_server, code, detail);
    if (servermessages::connectionIsLost(code))
        dropLostConnection();
    throw DatabaseError(message, code);
}

void Connection::run(const QString &sql)
{
    if (!m_mysql) {
        if (m_server.isSet())
            throw DatabaseError(QStringLiteral("La connexion au serveur du dictionnaire (%1) est fermée ; elle "
                                               "sera rétablie à la prochaine activation de la fenêtre.")
                                    .arg(m_server.describe()));
        throw DatabaseError(QStringLiteral("La connexion à la base de données n'est pas ouverte."));
    }
    const QByteArray bytes = codepage::toWindows1252(sql);
    m_statementClock.start();
    if (m_mysql->api->realQuery(m_mysql->mysql, bytes.constData(), (unsigned long)bytes.size()) != 0)
        raiseLastError();
}

void Connection::execute(const QString &sql)
{
    BusyGuard busy(m_showHourglass);
    run(sql);
    const ClientApi &api = *m_mysql->api;
    if (MYSQL_RES *result = api.storeResult(m_mysql->mysql))
        api.freeResult(result);
    else if (api.errorNumber(m_mysql->mysql) != 0)
        raiseLastError();
}

std::unique_ptr<ResultSet> Connection::select(const QString &sql)
{
    return fetch(sql, nullptr);
}

std::unique_ptr<ResultSet> Connection::selectJoined(const QString &sql, const QStringList &columns)
{
    return fetch(sql, &columns);
}

std::unique_ptr<ResultSet> Connection::fetch(const QString &sql, const QStringList *joined)
{
    BusyGuard busy(m_showHourglass);
    run(sql);
    const ClientApi &api = *m_mysql->api;
    MYSQL *m = m_mysql->mysql;
    MYSQL_RES *result = api.storeResult(m);
    if (!result) {
        if (api.errorNumber(m) != 0)
            raiseLastError();
        return nullptr;
    }
    std::unique_ptr<ResultSet> set(new ResultSet);
    set->m_result = result;
    set->m_api = &api;
    if (!joined) {
        set->readColumnsAndRows();
        return set;
    }
    return set->readJoinedRows(*joined) ? std::move(set) : nullptr;
}

void ResultSet::readColumnsAndRows()
{
    MYSQL_RES *result = static_cast<MYSQL_RES *>(m_result);
    const unsigned int columns = m_api->numFields(result);
    MYSQL_FIELD *fields = m_api->fetchFields(result);
    m_columns.reserve(columns);
    for (unsigned int i = 0; i < columns; ++i) {
        Column column;
        column.name = codepage::fromWindows1252(QByteArray(fields[i].name));
        switch (fields[i].type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR: column.numeric = true; break;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            column.numeric = true;
            column.floating = true;
            break;
        default: break;
        }
        m_columns.push_back(column);
    }
    m_rows.reserve(size_t(m_api->numRows(result)));
    while (MYSQL_ROW row = m_api->fetchRow(result))
        m_rows.push_back(row);
}

bool ResultSet::readJoinedRows(const QStringList &columns)
{
    MYSQL_RES *result = static_cast<MYSQL_RES *>(m_result);
    const size_t stride = size_t(columns.size());
    if (m_api->numFields(result) != 1 || stride == 0)
        return false;
    for (const QString &name : columns)
        m_columns.push_back({name});
    const size_t rows = size_t(m_api->numRows(result));
    m_rows.reserve(rows);
    m_offsets.reserve(rows * stride);
    while (MYSQL_ROW row = m_api->fetchRow(result)) {
        const unsigned long *lengths = m_api->fetchLengths(result);
        const char *value = row[0];
        if (!value || !lengths || lengths[0] > 0xFFFF)
            return false;
        // Each value but the first begins after a zero byte; the last ends
        // at the zero byte the library puts after the whole.
        const char *const end = value + lengths[0];
        m_offsets.push_back(0);
        size_t found = 1;
        for (const char *p = value; p < end; ++p) {
            p = static_cast<const char *>(std::memchr(p, 0, size_t(end - p)));
            if (!p)
                break;
            if (++found > stride)
                return false;
            m_offsets.push_back(quint16(p + 1 - value));
        }
        if (found != stride)
            return false;
        m_rows.push_back(row);
    }
    m_stride = stride;
    return true;
}

ResultSet::~ResultSet()
{
    if (m_result)
        m_api->freeResult(static_cast<MYSQL_RES *>(m_result));
}

} // namespace db
