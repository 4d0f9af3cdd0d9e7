/*
 * Registers preview windows under increasing numbers, the first being 0x101. The table holds
 * guarded pointers, so a destroyed window is found as null even if its entry is still there.
 */
#include "handles.h"

#include "previewwindow.h"

#include <QHash>
#include <QPointer>

namespace {
QHash<quintptr, QPointer<TApercus>> &table()
{
    static QHash<quintptr, QPointer<TApercus>> windows;
    return windows;
}
quintptr nextHandle = 0x100;
} // namespace

quintptr PreviewHandles::add(TApercus *window)
{
    const quintptr h = ++nextHandle;
    table().insert(h, window);
    return h;
}

void PreviewHandles::remove(quintptr handle)
{
    table().remove(handle);
}

TApercus *PreviewHandles::find(quintptr handle)
{
    const auto it = table().constFind(handle);
    return it == table().constEnd() ? nullptr : it->data();
}
