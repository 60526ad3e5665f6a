#include "EnumChoiceFacetBase.h"

namespace Qv::Controls::SwissEph::ViewModels {

void EnumChoiceFacetBase::SetName(const QString &name)
{
    SetProperty(m_Name, name, NameProperty, &EnumChoiceFacetBase::NameChanged);
}

void EnumChoiceFacetBase::RaiseItemsChanged()
{
    OnPropertyChanging(ItemsProperty);
    OnPropertyChanged(ItemsProperty, &EnumChoiceFacetBase::ItemsChanged);
    OnPropertyChanging(OffersChoiceProperty);
    OnPropertyChanged(OffersChoiceProperty, &EnumChoiceFacetBase::OffersChoiceChanged);
}

void EnumChoiceFacetBase::RaiseSelectedItemChanged()
{
    OnPropertyChanging(SelectedItemProperty);
    OnPropertyChanged(SelectedItemProperty, &EnumChoiceFacetBase::SelectedItemChanged);
}

void EnumChoiceFacetBase::RaiseValueChanged()
{
    OnPropertyChanging(ValueProperty);
    OnPropertyChanged(ValueProperty, &EnumChoiceFacetBase::ValueChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
