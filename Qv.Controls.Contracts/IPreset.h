#pragma once

#include <Qv.Platform/PropertyName.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace Qv::Controls::Contracts {

// A named, saved set of study settings as menus show it. Every property change is announced
// through its own signal and through PropertyChanged with the property's name.
class IPreset : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(bool IsDefault READ IsDefault WRITE SetIsDefault NOTIFY IsDefaultChanged)

public:
    static constexpr Platform::PropertyName NameProperty{u"Name"};
    static constexpr Platform::PropertyName IsDefaultProperty{u"IsDefault"};

    ~IPreset() override = default;

    // A null text when the preset has no name.
    virtual QString Name() const = 0;
    virtual void SetName(const QString &name) = 0;
    virtual bool IsDefault() const = 0;
    virtual void SetIsDefault(bool isDefault) = 0;

signals:
    void NameChanged();
    void IsDefaultChanged();
    void PropertyChanged(const QString &propertyName);

protected:
    explicit IPreset(QObject *parent = nullptr);
};

// A preset that belongs to a category; presets of one category share one default.
class ICategorizedPreset
{
public:
    virtual ~ICategorizedPreset() = default;
    virtual std::int32_t CategoryId() const = 0;
};

// The form in which a preset travels as a command parameter.
QVariant ToCommandParameter(std::shared_ptr<IPreset> preset);
// The preset a command parameter holds, or nullptr when it holds none (or one of another type).
template<typename T>
std::shared_ptr<T> PresetFromCommandParameter(const QVariant &parameter)
{
    if (parameter.canConvert<std::shared_ptr<T>>())
        return parameter.value<std::shared_ptr<T>>();
    return std::dynamic_pointer_cast<T>(parameter.value<std::shared_ptr<IPreset>>());
}

} // namespace Qv::Controls::Contracts

Q_DECLARE_METATYPE(std::shared_ptr<Qv::Controls::Contracts::IPreset>)
