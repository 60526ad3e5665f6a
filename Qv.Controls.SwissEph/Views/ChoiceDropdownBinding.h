#pragma once

#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacetBase.h>
#include <Qv.Platform.Widgets/Binding.h>
#include <Qv.Platform/ObservableList.h>

#include <QObject>
#include <QPointer>

#include <vector>

namespace Qv::Controls::Core {
class Dropdown;
}

namespace Qv::Controls::SwissEph::Views {

// Shows a choice facet in a dropdown: its items, its selected item (a commit writes the
// facet's SelectedItem, which reads back) and its Name as the box's text.
class ChoiceDropdownBinding final : public QObject
{
    Q_OBJECT

public:
    ChoiceDropdownBinding(Core::Dropdown *dropdown,
                          Platform::Widgets::BindingPath<ViewModels::EnumChoiceFacetBase *> path);

    ViewModels::EnumChoiceFacetBase *Facet() const { return m_Facet; }

private:
    void SetFacet(ViewModels::EnumChoiceFacetBase *facet);
    void RefreshItems();

    Core::Dropdown *m_Dropdown;
    QPointer<ViewModels::EnumChoiceFacetBase> m_Facet;
    Platform::ObservableList<const Library::Interfaces::INamedItem *> *m_Items;
    std::vector<QMetaObject::Connection> m_Connections;
};

} // namespace Qv::Controls::SwissEph::Views
