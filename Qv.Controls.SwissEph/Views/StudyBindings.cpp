/*
 * Connects buttons to replaceable commands and dropdowns to replaceable choice facets. Both
 * classes are children of the widget they serve and hold their source in a QPointer, so a deleted
 * source reads as null. When a source is replaced, the old one's signals are cut before the new
 * one is connected and the widget brought up to date.
 */
#include "StudyBindings.h"

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Platform.Widgets/CommandBinding.h>

namespace Qv::Controls::SwissEph::Views {

using Library::Interfaces::INamedItem;
using ViewModels::EnumChoiceFacetBase;

ButtonCommand::ButtonCommand(QAbstractButton *button)
    : QObject(button)
    , m_Button(button)
{
    connect(button, &QAbstractButton::clicked, this, [this] {
        // Asked again at the click, because the button's enabled state is only as fresh as the
        // last CanExecuteChanged.
        if (m_Command && m_IsEnabled && m_Command->CanExecute())
            m_Command->Execute();
    });
}

void ButtonCommand::SetCommand(Platform::ICommand *command)
{
    // Without this, a replaced command would keep refreshing the button, and setting the same
    // command twice would connect it twice.
    if (m_Command)
        disconnect(m_Command, nullptr, this, nullptr);
    m_Command = command;
    if (command) {
        connect(command, &Platform::ICommand::CanExecuteChanged, this, &ButtonCommand::Refresh);
        // The QPointer is already null when destroyed is emitted, so Refresh falls back to the
        // button's own condition.
        connect(command, &QObject::destroyed, this, &ButtonCommand::Refresh);
    }
    Refresh();
}

void ButtonCommand::SetIsEnabled(bool enabled)
{
    m_IsEnabled = enabled;
    Refresh();
}

void ButtonCommand::Refresh()
{
    // Without a command the button stays as usable as its own condition says, and does nothing.
    m_Button->setEnabled(m_IsEnabled && (!m_Command || m_Command->CanExecute()));
}

ChoiceDropdownBinding::ChoiceDropdownBinding(
    Core::Dropdown *dropdown, Platform::Widgets::BindingPath<EnumChoiceFacetBase *> path)
    : QObject(dropdown)
    , m_Dropdown(dropdown)
    , m_Items(new Platform::ObservableList<const INamedItem *>(this))
{
    // The dropdown keeps this one list for life; a new facet changes its contents, not the list.
    dropdown->SetItemsSource(m_Items);
    dropdown->BindSelectedItem(
        [this] { return m_Facet ? QVariant::fromValue(m_Facet->SelectedNamedItem()) : QVariant(); },
        [this](const QVariant &item) {
            // A commit of no item leaves the facet's value as it is.
            if (m_Facet && item.canConvert<const INamedItem *>())
                if (const INamedItem *named = item.value<const INamedItem *>())
                    m_Facet->SetSelectedNamedItem(named);
        });
    Platform::Widgets::Bind(dropdown, std::move(path),
                            [this](EnumChoiceFacetBase *facet) { SetFacet(facet); });
}

void ChoiceDropdownBinding::SetFacet(EnumChoiceFacetBase *facet)
{
    // Cut first, so the lambdas below run only for the current facet and can use m_Facet without a
    // null check.
    for (const QMetaObject::Connection &connection : m_Connections)
        disconnect(connection);
    m_Connections.clear();
    m_Facet = facet;
    if (facet) {
        m_Connections.push_back(connect(facet, &EnumChoiceFacetBase::ItemsChanged, this,
                                        &ChoiceDropdownBinding::RefreshItems));
        m_Connections.push_back(connect(facet, &EnumChoiceFacetBase::SelectedItemChanged, this,
                                        [this] { m_Dropdown->RefreshSelectedItemFromSource(); }));
        m_Connections.push_back(connect(facet, &EnumChoiceFacetBase::NameChanged, this,
                                        [this] { m_Dropdown->SetText(m_Facet->Name()); }));
    }
    // Items come before the selection, so the selected item is read when the list already holds
    // the same facet's items.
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
    // Without a facet this empties the list.
    m_Items->ResetTo(std::move(items));
}

} // namespace Qv::Controls::SwissEph::Views
