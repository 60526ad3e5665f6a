#include "WorkspaceCommands.h"

#include <Qv.Platform.Widgets/CommandBinding.h>

#include <QAbstractButton>
#include <QAction>

namespace Orvane::App {

using Orvane::ViewModels::WorkspaceViewModel;
using Qv::Platform::Widgets::CommandBinding;

void WorkspaceCommands::Add(QAction *control, Accessor command, QVariant parameter)
{
    m_Entries.push_back({control, command, std::move(parameter), nullptr});
}

void WorkspaceCommands::Add(QAbstractButton *control, Accessor command, QVariant parameter)
{
    m_Entries.push_back({control, command, std::move(parameter), nullptr});
}

void WorkspaceCommands::Bind(WorkspaceViewModel *workspace)
{
    for (Entry &entry : m_Entries) {
        delete entry.Binding;
        Qv::Platform::ICommand *command = workspace ? entry.CommandOf(*workspace) : nullptr;
        if (auto *action = qobject_cast<QAction *>(entry.Control)) {
            if (command)
                entry.Binding = CommandBinding::Bind(action, command, entry.Parameter);
            else
                action->setEnabled(false);
        } else if (auto *button = qobject_cast<QAbstractButton *>(entry.Control)) {
            if (command)
                entry.Binding = CommandBinding::Bind(button, command, entry.Parameter);
            else
                button->setEnabled(false);
        }
    }
}

} // namespace Orvane::App
