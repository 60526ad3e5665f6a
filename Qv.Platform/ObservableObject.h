#pragma once

#include "PropertyName.h"

#include <QObject>
#include <QString>

#include <utility>

namespace Qv::Platform {

// The base of view models: besides each property's own NOTIFY signal, every change is announced
// by name, before (PropertyChanging) and after (PropertyChanged), for code that watches
// properties by name. Each class declares its notified names once, as PropertyName constants
// beside the properties (`static constexpr PropertyName IsDirtyProperty{u"IsDirty"};`).
class ObservableObject : public QObject
{
    Q_OBJECT

public:
    explicit ObservableObject(QObject *parent = nullptr)
        : QObject(parent)
    { }

signals:
    void PropertyChanging(const QString &propertyName);
    void PropertyChanged(const QString &propertyName);

protected:
    // Compares, stores, then notifies, and only on a real change; true when it changed.
    template<typename T, typename U>
    bool SetProperty(T &field, U &&value, PropertyName propertyName)
    {
        if (field == value)
            return false;
        emit PropertyChanging(propertyName);
        field = std::forward<U>(value);
        emit PropertyChanged(propertyName);
        return true;
    }

    // As above; the property's own NOTIFY signal goes out just before PropertyChanged.
    template<typename T, typename U, typename Owner>
    bool SetProperty(T &field, U &&value, PropertyName propertyName, void (Owner::*notify)())
    {
        if (field == value)
            return false;
        emit PropertyChanging(propertyName);
        field = std::forward<U>(value);
        emit(static_cast<Owner *>(this)->*notify)();
        emit PropertyChanged(propertyName);
        return true;
    }

    // For properties whose value lives elsewhere (in a model): announces a change already made.
    void OnPropertyChanging(PropertyName propertyName) { emit PropertyChanging(propertyName); }
    void OnPropertyChanged(PropertyName propertyName) { emit PropertyChanged(propertyName); }
    template<typename Owner>
    void OnPropertyChanged(PropertyName propertyName, void (Owner::*notify)())
    {
        emit(static_cast<Owner *>(this)->*notify)();
        emit PropertyChanged(propertyName);
    }
};

} // namespace Qv::Platform
