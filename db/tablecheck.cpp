#include "tablecheck.h"

#include "codepage.h"
#include "connection.h"

#include <QDir>
#include <QFileInfo>

namespace TableCheck {

namespace {

// Columns of SHOW TABLE STATUS.
constexpr int kName = 0;
constexpr int kEngine = 1;
constexpr int kDataLength = 6;
constexpr int kIndexLength = 8;
constexpr int kComment = 17;

QString cell(const db::ResultSet &rows, int row, int column)
{
    if (column >= rows.columnCount())
        return {};
    const char *text = rows.cell(row, column);
    return text ? db::codepage::fromWindows1252(QByteArray(text)) : QString();
}

[[noreturn]] void damaged(const QString &table, const QString &what, const QString &serverWords,
                          const QString &rebuildHint)
{
    QString message = QStringLiteral("Le dictionnaire est endommagé : la table « %1 » %2.").arg(table, what);
    if (!serverWords.isEmpty())
        message += QStringLiteral("\nLe serveur de la base de données dit : ") + serverWords;
    if (!rebuildHint.isEmpty())
        message += u'\n' + rebuildHint;
    throw db::DatabaseError(message);
}

// A table file shorter than the table says: the server would only find out
// in the middle of a search.
void checkSize(const QString &folder, const QString &table, const char *extension, qint64 expected,
               const QString &rebuildHint)
{
    const QFileInfo file(folder + u'/' + table + QLatin1String(extension));
    if (expected <= 0 || !file.exists() || file.size() >= expected)
        return;
    damaged(table,
            QStringLiteral("est incomplète : son fichier « %1 » compte %2 octets au lieu de %3")
                .arg(file.fileName())
                .arg(file.size())
                .arg(expected),
            QString(), rebuildHint);
}

} // namespace

void verify(db::Connection &connection, const QStringList &tables, const QString &rebuildHint,
            const QStringList &ifPresent)
{
    const std::unique_ptr<db::ResultSet> status = connection.select(QStringLiteral("SHOW TABLE STATUS"));
    const std::unique_ptr<db::ResultSet> place = connection.select(QStringLiteral("SELECT @@datadir, DATABASE()"));
    QString folder;
    if (place && place->rowCount() == 1)
        folder = QDir(cell(*place, 0, 0)).filePath(cell(*place, 0, 1));
    QStringList checked = tables;
    for (const QString &table : ifPresent) {
        for (int i = 0; status && i < status->rowCount(); ++i) {
            if (cell(*status, i, kName).compare(table, Qt::CaseInsensitive) == 0)
                checked << table;
        }
    }
    for (const QString &table : std::as_const(checked)) {
        int row = -1;
        for (int i = 0; status && i < status->rowCount(); ++i) {
            if (cell(*status, i, kName).compare(table, Qt::CaseInsensitive) == 0)
                row = i;
        }
        if (row < 0)
            damaged(table, QStringLiteral("est absente"), QString(), rebuildHint);
        // A table the server cannot open has no engine, and the reason in
        // its comment.
        if (cell(*status, row, kEngine).isEmpty())
            damaged(table, QStringLiteral("ne peut pas être ouverte"), cell(*status, row, kComment), rebuildHint);
        if (!folder.isEmpty()) {
            checkSize(folder, table, ".MYD", cell(*status, row, kDataLength).toLongLong(), rebuildHint);
            checkSize(folder, table, ".MYI", cell(*status, row, kIndexLength).toLongLong(), rebuildHint);
        }
    }
}

bool isDamageError(int code)
{
    switch (code) {
    case 126: // HA_ERR_CRASHED: index file is crashed
    case 127: // HA_ERR_WRONG_IN_RECORD: record file is crashed
    case 134: // HA_ERR_RECORD_DELETED
    case 144: // HA_ERR_CRASHED_ON_REPAIR
    case 145: // HA_ERR_CRASHED_ON_USAGE
    case 1016: // ER_CANT_OPEN_FILE
    case 1017: // ER_FILE_NOT_FOUND
    case 1030: // ER_GET_ERRNO: error from the storage engine
    case 1033: // ER_NOT_FORM_FILE
    case 1034: // ER_NOT_KEYFILE: incorrect key file
    case 1194: // ER_CRASHED_ON_USAGE: marked as crashed
    case 1195: // ER_CRASHED_ON_REPAIR
    case 1712: // ER_INDEX_CORRUPT
    case 1932: // ER_NO_SUCH_TABLE_IN_ENGINE
        return true;
    default: return false;
    }
}

} // namespace TableCheck
