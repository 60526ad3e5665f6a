#pragma once

#include <QObject>
#include <QString>

namespace Qv::Platform::Widgets {

// The state a behaviour keeps on a widget, as the one child object of type T (a QObject with
// Q_OBJECT, constructed from the widget): found, or made on first use; it ends with the widget.
template<typename T>
T *FindAttached(const QObject *owner)
{
    return owner->findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
}

template<typename T, typename Owner>
T *EnsureAttached(Owner *owner)
{
    if (T *state = FindAttached<T>(owner))
        return state;
    return new T(owner);
}

} // namespace Qv::Platform::Widgets
