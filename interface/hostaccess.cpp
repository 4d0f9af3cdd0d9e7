#include "hostaccess.h"

#include <QHash>
#include <QMetaObject>

namespace HostAccess {

namespace {

// A pre-order walk that keeps only a stack of child lists, so a deep object
// tree does not recurse.
QObject *searchBelow(QObject *host, QStringView name)
{
    struct Level
    {
        const QObjectList *children;
        qsizetype next;
    };
    QList<Level> stack;
    stack.append({&host->children(), 0});
    while (!stack.isEmpty()) {
        Level &level = stack.last();
        if (level.next >= level.children->size()) {
            stack.removeLast();
            continue;
        }
        QObject *child = level.children->at(level.next++);
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (!child->children().isEmpty())
            stack.append({&child->children(), 0});
    }
    return nullptr;
}

} // namespace

QObject *findComponent(QObject *host, QStringView name)
{
    if (!host || name.isEmpty())
        return nullptr;
    return searchBelow(host, name);
}

QObject *ComponentFinder::find(QStringView name)
{
    if (!m_host || name.isEmpty())
        return nullptr;
    if (!m_indexed) {
        m_indexed = true;
        QList<QObject *> pending{m_host};
        // Same order as the walk: pre-order, children in order; the first
        // object of a name is kept.
        while (!pending.isEmpty()) {
            QObject *object = pending.takeLast();
            if (object != m_host) {
                const QString key = object->objectName().toLower();
                if (!key.isEmpty() && !m_index.contains(key))
                    m_index.insert(key, object);
            }
            const QObjectList &children = object->children();
            for (auto it = children.crbegin(); it != children.crend(); ++it)
                pending.append(*it);
        }
    }
    const auto it = m_index.constFind(name.toString().toLower());
    if (it != m_index.constEnd() && *it && (*it)->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return *it;
    return findComponent(m_host, name);
}

QMetaProperty findProperty(const QObject *object, QStringView name)
{
    if (!object || name.isEmpty())
        return {};
    // Names folded to lower case, per class. Walking the properties upwards
    // lets a subclass's declaration win over a base class's of the same
    // folded name, whatever the case written: the control's own "Width" and
    // "Visible" rather than the widget's read-only "width" and "visible".
    const QMetaObject *meta = object->metaObject();
    static QHash<const QMetaObject *, QHash<QString, int>> cache;
    auto it = cache.find(meta);
    if (it == cache.end()) {
        QHash<QString, int> byName;
        for (int i = 0; i < meta->propertyCount(); ++i)
            byName.insert(QString::fromLatin1(meta->property(i).name()).toLower(), i);
        it = cache.insert(meta, byName);
    }
    const int index = it->value(name.toString().toLower(), -1);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

PropertyKind kindOf(const QMetaProperty &property)
{
    if (property.isFlagType())
        return PropertyKind::Set;
    if (property.isEnumType())
        return PropertyKind::Enumeration;
    switch (property.metaType().id()) {
    case QMetaType::Int: return PropertyKind::Integer;
    case QMetaType::Bool: return PropertyKind::Enumeration;
    case QMetaType::QString: return PropertyKind::Text;
    default: return PropertyKind::Other;
    }
}

bool write(QObject *object, const QMetaProperty &property, const QVariant &value)
{
    if (!object || !property.isValid() || !property.isWritable())
        return false;
    return property.write(object, value);
}

} // namespace HostAccess
