#include "EnumChoiceFacetBase.h"

namespace Qv::Controls::SwissEph::ViewModels {

void EnumChoiceFacetBase::SetName(const QString &name)
{
    SetProperty(m_Name, name, QStringLiteral("Name"), &EnumChoiceFacetBase::NameChanged);
}

void EnumChoiceFacetBase::RaiseItemsChanged()
{
    OnPropertyChanging(QStringLiteral("Items"));
    OnPropertyChanged(QStringLiteral("Items"), &EnumChoiceFacetBase::ItemsChanged);
    OnPropertyChanging(QStringLiteral("OffersChoice"));
    OnPropertyChanged(QStringLiteral("OffersChoice"), &EnumChoiceFacetBase::OffersChoiceChanged);
}

void EnumChoiceFacetBase::RaiseSelectedItemChanged()
{
    OnPropertyChanging(QStringLiteral("SelectedItem"));
    OnPropertyChanged(QStringLiteral("SelectedItem"), &EnumChoiceFacetBase::SelectedItemChanged);
}

void EnumChoiceFacetBase::RaiseValueChanged()
{
    OnPropertyChanging(QStringLiteral("Value"));
    OnPropertyChanged(QStringLiteral("Value"), &EnumChoiceFacetBase::ValueChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
