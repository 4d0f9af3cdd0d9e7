#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {

// What has been learned of the database one connection reaches: the
// columns and indexes of its tables, which tables it has, how many rows the
// dictionary holds... each read from the server when first needed. It
// belongs to the connection it was read on and is forgotten when that
// connection closes or connects again, so that the database reached next
// (another dictionary server, another dictionary folder) is read afresh.
class SchemaCache
{
public:
    // A value learned under the key; invalid when it is not known.
    QVariant value(const QString &key) const { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    void clear() { m_values.clear(); }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace db
