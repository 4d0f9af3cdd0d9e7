#pragma once

#include "databaseerror.h"
#include "schemacache.h"
#include "serversettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class ResultSet;
class Query;
struct ClientApi;

// One connection to the dictionary on the embedded server that runs inside
// this process, or on a MariaDB server when one is set (setServer). The
// embedded server starts with the first connection of the process that
// needs it and stays up until the process ends. Statements and results
// cross as Windows-1252 text; failures raise DatabaseError with the
// server's message, or for a dictionary server a French message naming the
// cause (remoteconnection.cpp).
class Connection : public QObject
{
    Q_OBJECT

public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // The six server arguments of the dictionary connection, in this order,
    // followed by what the 10.11 server needs beyond them.
    static QStringList defaultServerArguments();
    // The SQL mode every connection sets for its session, whatever the
    // server's own: the embedded server's default, under which a
    // double-quoted text is a literal and a backslash escapes.
    static const char *sessionSqlMode();

    void setDatabase(const QString &name) { m_database = name; }
    QString database() const { return m_database; }
    void setServerArguments(const QStringList &arguments) { m_serverArguments = arguments; }
    QStringList serverArguments() const { return m_serverArguments; }
    // A dictionary server instead of the embedded one; an empty setting
    // (the default) keeps the embedded server. Takes effect at the next open.
    void setServer(const ServerSettings &server) { m_server = server; }
    const ServerSettings &server() const { return m_server; }
    bool isRemote() const { return m_server.isSet(); }
    // Lets a dictionary server's LOAD DATA LOCAL read this machine's files
    // (the builder's table files). Off by default: a server never reads
    // the program's files.
    void setAllowLocalFiles(bool allow) { m_allowLocalFiles = allow; }
    // How long a dictionary server may take to answer the connection, and
    // then each statement, before the wait ends with a message: a server
    // that hangs must not freeze the window.
    static constexpr int kServerConnectTimeout = 5;
    static constexpr int kServerReadTimeout = 15;
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    int connectTimeout() const { return m_connectTimeout; }
    void setReadTimeout(int seconds) { m_readTimeout = seconds; }
    int readTimeout() const { return m_readTimeout; }
    // Calls the busy indicator around each statement (see setBusyIndicator).
    void setShowHourglass(bool show) { m_showHourglass = show; }
    bool showHourglass() const { return m_showHourglass; }
    // Run after each successful connect, with this connection.
    void setAfterConnect(std::function<void(Connection &)> handler) { m_afterConnect = std::move(handler); }

    // Starts the embedded server when needed and connects, or connects to
    // the dictionary server; does nothing when already connected. Selecting
    // a database that does not exist fails. A statement that finds the
    // server's connection lost fails and leaves the connection closed (the
    // queries keep what they fetched), so that the next open connects again.
    void open();
    // Closes every query of this connection, then the connection.
    void close();
    bool isConnected() const { return m_mysql != nullptr; }

    // Runs one statement and discards any result it gives.
    void execute(const QString &sql);
    // Runs one statement and fetches its whole result; null when the
    // statement gives no result set.
    std::unique_ptr<ResultSet> select(const QString &sql);
    // Runs one statement whose only column holds the values of `columns`
    // joined by a zero byte (CONCAT_WS of them with CHAR(0)) and gives them
    // as those columns. A result of many rows of short columns takes less
    // memory this way: one value a row to keep, not one a column. Null when
    // the statement gives no result, or when a row does not hold exactly
    // that many values (a value that is NULL or holds a zero byte): the
    // caller then runs the columns apart.
    std::unique_ptr<ResultSet> selectJoined(const QString &sql, const QStringList &columns);

    // What has been learned of the database this connection reaches,
    // forgotten when it closes or connects again.
    SchemaCache &schema() { return m_schema; }

    // Queries register themselves so that closing the connection closes them.
    void attach(Query *query);
    void detach(Query *query);

    // What shows that a statement runs (the window's hourglass cursor):
    // called with true before and false after each statement of the
    // connections that show it. None by default.
    static void setBusyIndicator(std::function<void(bool busy)> indicator);

    // True once the embedded server runs in this process.
    static bool serverStarted();

private:
    struct Handle;
    Handle *connectEmbedded();
    Handle *connectToServer();
    void dropLostConnection();
    void startServer();
    void run(const QString &sql);
    // Runs the statement and reads its whole result, as one value a row
    // split into `joined` when given (selectJoined).
    std::unique_ptr<ResultSet> fetch(const QString &sql, const QStringList *joined);
    [[noreturn]] void raiseLastError();

    Handle *m_mysql = nullptr;
    QString m_database = QStringLiteral("dictionnaire");
    QStringList m_serverArguments = defaultServerArguments();
    ServerSettings m_server;
    bool m_allowLocalFiles = false;
    bool m_opening = false;
    int m_connectTimeout = kServerConnectTimeout;
    int m_readTimeout = kServerReadTimeout;
    // Started by each statement: a lost connection after the read timeout
    // is a server that did not answer.
    QElapsedTimer m_statementClock;
    bool m_showHourglass = true;
    std::function<void(Connection &)> m_afterConnect;
    std::vector<QPointer<Query>> m_queries;
    SchemaCache m_schema;
};

// A whole result held in memory: the server's rows and column descriptions.
class ResultSet
{
public:
    struct Column
    {
        QString name;
        bool numeric = false;
        bool floating = false;
    };

    ~ResultSet();
    ResultSet(const ResultSet &) = delete;
    ResultSet &operator=(const ResultSet &) = delete;

    int columnCount() const { return int(m_columns.size()); }
    const Column &column(int index) const { return m_columns[size_t(index)]; }
    int rowCount() const { return int(m_rows.size()); }
    // The raw Windows-1252 bytes of one cell, or nullptr for NULL.
    const char *cell(int row, int column) const
    {
        if (m_stride)
            return m_rows[size_t(row)][0] + m_offsets[size_t(row) * m_stride + size_t(column)];
        return m_rows[size_t(row)][column];
    }

private:
    friend class Connection;
    ResultSet() = default;
    void readColumnsAndRows();
    // False when a row does not split into exactly these columns.
    bool readJoinedRows(const QStringList &columns);
    void *m_result = nullptr; // the server's result
    const ClientApi *m_api = nullptr; // the library that made it
    std::vector<char **> m_rows;
    std::vector<Column> m_columns;
    // Rows of joined values (Connection::selectJoined): where each column's
    // value begins in the row's one value, `m_stride` a row.
    std::vector<quint16> m_offsets;
    size_t m_stride = 0;
};

} // namespace db
