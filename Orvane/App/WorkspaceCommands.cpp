#include "WorkspaceCommands.h"

#include <Orvane/ViewModels/StudyTypeCatalog.h>
#include <Orvane/ViewModels/WorkspaceViewModel.h>
#include <Qv.Platform.Widgets/CommandBinding.h>

#include <QAbstractButton>
#include <QAction>

namespace Orvane::App {

using Orvane::ViewModels::StudyTypeDescriptor;
using Orvane::ViewModels::WorkspaceViewModel;
using Qv::Platform::Widgets::CommandBinding;

namespace {

const char *const CommandProperty = "workspaceCommand";
const char *const ParameterProperty = "commandParameter";

Qv::Platform::ICommand *CommandOf(WorkspaceViewModel *workspace, const QString &name)
{
    if (!workspace)
        return nullptr;
    if (name == QLatin1String("CopyStudyCmd"))
        return workspace->CopyStudyCmd();
    if (name == QLatin1String("DeleteStudyCmd"))
        return workspace->DeleteStudyCmd();
    if (name == QLatin1String("NewStudyCmd"))
        return workspace->NewStudyCmd();
    return nullptr;
}

} // namespace

void WorkspaceCommands::Mark(QObject *control, const QString &command,
                             const StudyTypeDescriptor *kind)
{
    control->setProperty(CommandProperty, command);
    if (kind)
        control->setProperty(ParameterProperty, QVariant::fromValue(kind));
}

void WorkspaceCommands::Bind(QObject *root, WorkspaceViewModel *workspace)
{
    // Collected first: removing a binding below deletes objects a recursive search also found.
    QList<QObject *> candidates = root->findChildren<QObject *>();
    candidates << root;
    QList<QObject *> marked;
    for (QObject *object : std::as_const(candidates))
        if (!object->property(CommandProperty).toString().isEmpty())
            marked << object;
    for (QObject *control : marked) {
        for (auto *binding :
             control->findChildren<CommandBinding *>(QString(), Qt::FindDirectChildrenOnly))
            delete binding;
        Qv::Platform::ICommand *command
            = CommandOf(workspace, control->property(CommandProperty).toString());
        const QVariant parameter = control->property(ParameterProperty);
        if (auto *action = qobject_cast<QAction *>(control)) {
            if (command)
                CommandBinding::Bind(action, command, parameter);
            else
                action->setEnabled(false);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (command)
                CommandBinding::Bind(button, command, parameter);
            else
                button->setEnabled(false);
        }
    }
}

} // namespace Orvane::App
