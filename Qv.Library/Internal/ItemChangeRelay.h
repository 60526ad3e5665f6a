#pragma once

#include <QObject>

namespace Qv::Library::Internal {

// Listens to every change-notification signal of the objects it watches (each property's NOTIFY
// signal and a propertyChanged signal, if the class has one) and relays them as one signal.
class ItemChangeRelay : public QObject
{
    Q_OBJECT

public:
    explicit ItemChangeRelay(QObject *parent = nullptr);

    void Watch(QObject *item);
    void Unwatch(QObject *item);

signals:
    void ItemChanged();

private slots:
    void Relay();
};

} // namespace Qv::Library::Internal
