#pragma once

#include <QHash>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QVariant>

// How the applier reaches the host's components and their properties:
// through Qt's meta-object system only, so it needs no header of the host.
namespace HostAccess {

// The kind of a property, which decides how a text value converts.
enum class PropertyKind { Integer, Enumeration, Set, Text, Other };

// The first object below `host` (any depth, the host itself excluded) whose
// object name equals `name` without regard to case; null when none.
QObject *findComponent(QObject *host, QStringView name);

// The same search, for many names below one host: the objects' names are
// indexed on first use. A hit is checked against the object's current name
// and a miss falls back to the walk, so renamed or added objects are still
// found.
class ComponentFinder
{
public:
    explicit ComponentFinder(QObject *host)
        : m_host(host)
    {
    }
    QObject *find(QStringView name);

private:
    QPointer<QObject> m_host;
    QHash<QString, QPointer<QObject>> m_index;
    bool m_indexed = false;
};

// The property of `object` named `name` without regard to case, inherited
// ones included; an invalid property when none.
QMetaProperty findProperty(const QObject *object, QStringView name);

// int → integer; bool and registered enumerations → enumeration;
// registered flags → set; QString → text; anything else → other.
PropertyKind kindOf(const QMetaProperty &property);

// Writes a value; false when the property is read-only or refuses it.
bool write(QObject *object, const QMetaProperty &property, const QVariant &value);

} // namespace HostAccess
