#pragma once

#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacetBase.h>
#include <Qv.Platform.Widgets/Binding.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/ObservableList.h>

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

namespace Qv::Controls::Core {
class Dropdown;
}

namespace Qv::Controls::SwissEph::Views {

// A button run by a command that a binding supplies (and may replace): enabled while the
// command can execute and the button's own condition holds; with no command it does nothing.
class ButtonCommand final : public QObject
{
    Q_OBJECT

public:
    explicit ButtonCommand(QAbstractButton *button);

    void SetCommand(Platform::ICommand *command);
    // The condition on top of the command's availability.
    void SetIsEnabled(bool enabled);
    Platform::ICommand *Command() const { return m_Command; }

private:
    void Refresh();

    QAbstractButton *m_Button;
    QPointer<Platform::ICommand> m_Command;
    bool m_IsEnabled = true;
};

// Binds the button's command to the path (from the data context unless a root is given).
template<typename Command>
ButtonCommand *BindButtonCommand(QAbstractButton *button,
                                 Platform::Widgets::BindingPath<Command *> path,
                                 QObject *root = nullptr)
{
    auto *command = new ButtonCommand(button);
    Platform::Widgets::Bind(
        static_cast<QWidget *>(button), std::move(path),
        [command](Command *value) { command->SetCommand(value); }, root);
    return command;
}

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
