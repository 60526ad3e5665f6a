#include "CommandBinding.h"

#include <Qv.Platform/Exceptions.h>

#include <QAbstractButton>
#include <QAction>

namespace Qv::Platform::Widgets {

CommandBinding::CommandBinding(QObject *control, QVariant parameter)
    : QObject(control)
    , m_Control(control)
    , m_Parameter(std::move(parameter))
{ }

CommandBinding *CommandBinding::Bind(QAction *action, ICommand *command, QVariant parameter)
{
    if (!action)
        throw ArgumentNullError(QStringLiteral("action"));
    if (!command)
        throw ArgumentNullError(QStringLiteral("command"));
    auto *binding = new CommandBinding(action, std::move(parameter));
    connect(action, &QAction::triggered, binding, &CommandBinding::Trigger);
    binding->SetCommand(command);
    return binding;
}

CommandBinding *CommandBinding::Bind(QAbstractButton *button, ICommand *command, QVariant parameter)
{
    if (!button)
        throw ArgumentNullError(QStringLiteral("button"));
    if (!command)
        throw ArgumentNullError(QStringLiteral("command"));
    CommandBinding *binding = ForButton(button, std::move(parameter));
    binding->SetCommand(command);
    return binding;
}

CommandBinding *CommandBinding::ForButton(QAbstractButton *button, QVariant parameter)
{
    if (!button)
        throw ArgumentNullError(QStringLiteral("button"));
    auto *binding = new CommandBinding(button, std::move(parameter));
    connect(button, &QAbstractButton::clicked, binding, &CommandBinding::Trigger);
    binding->Refresh();
    return binding;
}

QWidget *CommandBinding::ButtonWidget(QAbstractButton *button)
{
    return button;
}

void CommandBinding::SetCommand(ICommand *command)
{
    if (m_Command)
        disconnect(m_Command, nullptr, this, nullptr);
    m_Command = command;
    m_HasCommand = command != nullptr;
    if (command) {
        connect(command, &ICommand::CanExecuteChanged, this, &CommandBinding::Refresh);
        connect(command, &QObject::destroyed, this, &CommandBinding::Refresh);
    }
    Refresh();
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
    const bool available = m_Command ? m_Command->CanExecute(m_Parameter) : !m_HasCommand;
    const bool enabled = m_IsEnabled && available;
    if (auto *action = qobject_cast<QAction *>(m_Control))
        action->setEnabled(enabled);
    else if (auto *button = qobject_cast<QAbstractButton *>(m_Control))
        button->setEnabled(enabled);
}

void CommandBinding::Trigger()
{
    // The command decides again: its state may have changed since the control was enabled.
    if (m_Command && m_IsEnabled)
        m_Command->Execute(m_Parameter);
}

} // namespace Qv::Platform::Widgets
