#pragma once

#include <QMetaProperty>
#include <QObject>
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

// The property of `object` named `name` without regard to case, inherited
// ones included; an invalid property when none.
QMetaProperty findProperty(const QObject *object, QStringView name);

// int → integer; bool and registered enumerations → enumeration;
// registered flags → set; QString → text; anything else → other.
PropertyKind kindOf(const QMetaProperty &property);

// Writes a value; false when the property is read-only or refuses it.
bool write(QObject *object, const QMetaProperty &property, const QVariant &value);

} // namespace HostAccess
