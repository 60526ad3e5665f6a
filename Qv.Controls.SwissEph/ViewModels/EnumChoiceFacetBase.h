#pragma once

#include <Qv.Library/Interfaces/INamedItem.h>
#include <Qv.Platform/ObservableObject.h>

#include <QList>
#include <QVariant>

namespace Qv::Controls::SwissEph::ViewModels {

// The signals and type-erased members of EnumChoiceFacet, for drop-downs that do not know the
// enumeration.
class EnumChoiceFacetBase : public Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(bool OffersChoice READ OffersChoice NOTIFY OffersChoiceChanged)

    Q_PROPERTY(QList<const Qv::Library::Interfaces::INamedItem *> Items READ NamedItems NOTIFY
                   ItemsChanged)
    Q_PROPERTY(const Qv::Library::Interfaces::INamedItem *SelectedItem READ SelectedNamedItem NOTIFY
                   SelectedItemChanged)
    Q_PROPERTY(QVariant Value READ ValueVariant NOTIFY ValueChanged)
public:
    static constexpr Platform::PropertyName NameProperty{u"Name"};
    static constexpr Platform::PropertyName OffersChoiceProperty{u"OffersChoice"};
    static constexpr Platform::PropertyName ItemsProperty{u"Items"};
    static constexpr Platform::PropertyName SelectedItemProperty{u"SelectedItem"};
    static constexpr Platform::PropertyName ValueProperty{u"Value"};

    // Display name of the current value; starts as "".
    QString Name() const { return m_Name; }
    void SetName(const QString &name);
    // More than one value is offered.
    bool OffersChoice() const { return ItemCount() > 1; }

    virtual int ItemCount() const = 0;
    virtual QList<const Library::Interfaces::INamedItem *> NamedItems() const = 0;
    // The item of the current value, or nullptr when that value is not offered.
    virtual const Library::Interfaces::INamedItem *SelectedNamedItem() const = 0;
    // The current value, as the enumeration it is.
    virtual QVariant ValueVariant() const = 0;
    // Selects the value of one of NamedItems(); anything else (nullptr included) is ignored.
    virtual void SetSelectedNamedItem(const Library::Interfaces::INamedItem *item) = 0;

signals:
    void ItemsChanged();
    void SelectedItemChanged();
    void ValueChanged();
    void NameChanged();
    void OffersChoiceChanged();

protected:
    explicit EnumChoiceFacetBase(QObject *parent = nullptr)
        : ObservableObject(parent)
    { }

    void RaiseItemsChanged();
    void RaiseSelectedItemChanged();
    void RaiseValueChanged();

private:
    QString m_Name;
};

} // namespace Qv::Controls::SwissEph::ViewModels
