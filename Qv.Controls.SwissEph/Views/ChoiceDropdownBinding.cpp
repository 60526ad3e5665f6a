/*
 * Connects a choice facet to a dropdown in both directions. The path delivers the current facet to
 * SetFacet, which moves the signal connections to it and refills the list, the selection and the
 * text; a commit in the dropdown goes back through the setter given to BindSelectedItem.
 */
#include "ChoiceDropdownBinding.h"

#include <Qv.Controls.Core/Dropdown.h>

namespace Qv::Controls::SwissEph::Views {

using Library::Interfaces::INamedItem;
using ViewModels::EnumChoiceFacetBase;

// The dropdown is the parent, so the binding and its item list live as long as the dropdown does.
ChoiceDropdownBinding::ChoiceDropdownBinding(
    Core::Dropdown *dropdown, Platform::Widgets::BindingPath<EnumChoiceFacetBase *> path)
    : QObject(dropdown)
    , m_Dropdown(dropdown)
    , m_Items(new Platform::ObservableList<const INamedItem *>(this))
{
    dropdown->SetItemsSource(m_Items);
    dropdown->BindSelectedItem(
        [this] { return m_Facet ? QVariant::fromValue(m_Facet->SelectedNamedItem()) : QVariant(); },
        [this](const QVariant &item) {
            // A commit of no item leaves the facet's value as it is.
            if (m_Facet && item.canConvert<const INamedItem *>())
                if (const INamedItem *named = item.value<const INamedItem *>())
                    m_Facet->SetSelectedNamedItem(named);
        });
    // Bound last, so that items source and selection accessors are in place when a facet arrives.
    Platform::Widgets::Bind(dropdown, std::move(path),
                            [this](EnumChoiceFacetBase *facet) { SetFacet(facet); });
}

void ChoiceDropdownBinding::SetFacet(EnumChoiceFacetBase *facet)
{
    // Without this a former facet would go on changing the dropdown.
    for (const QMetaObject::Connection &connection : m_Connections)
        disconnect(connection);
    m_Connections.clear();
    m_Facet = facet;
    if (facet) {
        m_Connections.push_back(connect(facet, &EnumChoiceFacetBase::ItemsChanged, this, [this] {
            RefreshItems();
            m_Dropdown->RefreshSelectedItemFromSource();
        }));
        m_Connections.push_back(connect(facet, &EnumChoiceFacetBase::SelectedItemChanged, this,
                                        [this] { m_Dropdown->RefreshSelectedItemFromSource(); }));
        m_Connections.push_back(connect(facet, &EnumChoiceFacetBase::NameChanged, this,
                                        [this] { m_Dropdown->SetText(m_Facet->Name()); }));
    }
    // Items come before the selection, which can then be found among them. A null facet empties
    // the list, the selection and the text.
    RefreshItems();
    m_Dropdown->RefreshSelectedItemFromSource();
    m_Dropdown->SetText(facet ? facet->Name() : QString());
}

void ChoiceDropdownBinding::RefreshItems()
{
    std::vector<const INamedItem *> items;
    if (m_Facet)
        for (const INamedItem *item : m_Facet->NamedItems())
            items.push_back(item);
    m_Items->ResetTo(std::move(items));
}

} // namespace Qv::Controls::SwissEph::Views
