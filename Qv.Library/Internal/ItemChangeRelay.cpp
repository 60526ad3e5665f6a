#include "ItemChangeRelay.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace Qv::Library::Internal {

ItemChangeRelay::ItemChangeRelay(QObject *parent)
    : QObject(parent)
{ }

void ItemChangeRelay::Watch(QObject *item)
{
    if (!item)
        return;
    const QMetaObject *meta = item->metaObject();
    const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSlot("Relay()"));
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            connect(item, property.notifySignal(), this, relay, Qt::UniqueConnection);
    }
    const int named = meta->indexOfSignal("propertyChanged(QString)");
    if (named >= 0)
        connect(item, meta->method(named), this, relay, Qt::UniqueConnection);
}

void ItemChangeRelay::Unwatch(QObject *item)
{
    if (item)
        disconnect(item, nullptr, this, nullptr);
}

void ItemChangeRelay::Relay()
{
    emit ItemChanged();
}

} // namespace Qv::Library::Internal
