#pragma once

#include <Orvane/ViewModels/WorkspaceViewModel.h>

#include <QPointer>
#include <QVariant>

#include <vector>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {
class CommandBinding;
}

namespace Orvane::App {

// The main window's menu entries and buttons whose commands belong to the workspace shown (new
// study of a kind, copy and delete): a table of control, command and parameter, filled as the
// window is built and bound again whenever the window shows another workspace.
class WorkspaceCommands final
{
public:
    // Reads a command off a workspace.
    using Accessor = Qv::Platform::ICommand *(*)(ViewModels::WorkspaceViewModel &workspace);
    // A command getter of the workspace as an accessor: Command<&WorkspaceViewModel::NewStudyCmd>.
    template<auto Getter>
    static constexpr Accessor Command
        = [](ViewModels::WorkspaceViewModel &workspace) -> Qv::Platform::ICommand * {
        return (workspace.*Getter)();
    };

    void Add(QAction *control, Accessor command, QVariant parameter = {});
    void Add(QAbstractButton *control, Accessor command, QVariant parameter = {});
    // Binds every control to its command of the workspace; without a workspace they are
    // disabled.
    void Bind(ViewModels::WorkspaceViewModel *workspace);

private:
    struct Entry
    {
        QPointer<QObject> Control;
        Accessor CommandOf;
        QVariant Parameter;
        QPointer<Qv::Platform::Widgets::CommandBinding> Binding;
    };
    std::vector<Entry> m_Entries;
};

} // namespace Orvane::App
