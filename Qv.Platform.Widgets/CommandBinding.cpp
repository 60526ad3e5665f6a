#include "CommandBinding.h"

#include <Qv.Platform/Exceptions.h>

#include <QAbstractButton>
#include <QAction>

namespace Qv::Platform::Widgets {

CommandBinding::CommandBinding(QObject *control, ICommand *command, QVariant parameter)
    : QObject(control)
    , m_Control(control)
    , m_Command(command)
    , m_Parameter(std::move(parameter))
{
    connect(command, &ICommand::CanExecuteChanged, this, &CommandBinding::Refresh);
    connect(command, &QObject::destroyed, this, &CommandBinding::Refresh);
}

CommandBinding *CommandBinding::Bind(QAction *action, ICommand *command, QVariant parameter)
{
    if (!action)
        throw ArgumentNullError(QStringLiteral("action"));
    if (!command)
        throw ArgumentNullError(QStringLiteral("command"));
    auto *binding = new CommandBinding(action, command, std::move(parameter));
    connect(action, &QAction::triggered, binding, &CommandBinding::Trigger);
    binding->Refresh();
    return binding;
}

CommandBinding *CommandBinding::Bind(QAbstractButton *button, ICommand *command, QVariant parameter)
{
    if (!button)
        throw ArgumentNullError(QStringLiteral("button"));
    if (!command)
        throw ArgumentNullError(QStringLiteral("command"));
    auto *binding = new CommandBinding(button, command, std::move(parameter));
    connect(button, &QAbstractButton::clicked, binding, &CommandBinding::Trigger);
    binding->Refresh();
    return binding;
}

void CommandBinding::SetParameter(QVariant parameter)
{
    m_Parameter = std::move(parameter);
    Refresh();
}

void CommandBinding::SetIsEnabled(bool enabled)
{
    m_IsEnabled = enabled;
    Refresh();
}

void CommandBinding::Refresh()
{
    const bool enabled = m_IsEnabled && m_Command && m_Command->CanExecute(m_Parameter);
    if (auto *action = qobject_cast<QAction *>(m_Control))
        action->setEnabled(enabled);
    else if (auto *button = qobject_cast<QAbstractButton *>(m_Control))
        button->setEnabled(enabled);
}

void CommandBinding::Trigger()
{
    // The command decides again: its state may have changed since the control was enabled.
    if (m_Command)
        m_Command->Execute(m_Parameter);
}

} // namespace Qv::Platform::Widgets
