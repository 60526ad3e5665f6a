#include "DropdownBindings.h"

namespace Orvane::Views::Internal {

using Qv::Controls::SwissEph::ViewModels::EnumChoiceFacetBase;
using Qv::Library::Interfaces::INamedItem;

void BindEnumChoice(Qv::Controls::Core::Dropdown *dropdown, EnumChoiceFacetBase *choice)
{
    auto *items = new Qv::Platform::ObservableList<const INamedItem *>(dropdown);
    const auto fillItems = [items, choice] {
        const QList<const INamedItem *> named = choice->NamedItems();
        items->ResetTo(std::vector<const INamedItem *>(named.begin(), named.end()));
    };
    fillItems();
    dropdown->SetItemsSource(items);
    dropdown->BindSelectedItem(
        [choice] { return QVariant::fromValue(choice->SelectedNamedItem()); },
        [choice](const QVariant &item) {
            choice->SetSelectedNamedItem(item.value<const INamedItem *>());
        });
    dropdown->SetText(choice->Name());
    QObject::connect(choice, &EnumChoiceFacetBase::ItemsChanged, dropdown, [dropdown, fillItems] {
        fillItems();
        dropdown->RefreshSelectedItemFromSource();
    });
    QObject::connect(choice, &EnumChoiceFacetBase::SelectedItemChanged, dropdown,
                     [dropdown] { dropdown->RefreshSelectedItemFromSource(); });
    QObject::connect(choice, &EnumChoiceFacetBase::NameChanged, dropdown,
                     [dropdown, choice] { dropdown->SetText(choice->Name()); });
}

} // namespace Orvane::Views::Internal
