#pragma once

#include "Binding.h"

#include <Qv.Platform/Command.h>

#include <QObject>
#include <QPointer>
#include <QVariant>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Ties a QAction or a button to a command: the control is enabled exactly while the command can
// execute with the binding's parameter and the control's own condition holds, and triggering or
// clicking it executes the command. The binding is a child of the control and ends with it.
// A command that is gone disables the control; a binding that supplies no command (a path that
// reaches none) leaves the control as usable as its own condition says, and doing nothing.
class CommandBinding final : public QObject
{
    Q_OBJECT

public:
    static CommandBinding *Bind(QAction *action, ICommand *command, QVariant parameter = {});
    static CommandBinding *Bind(QAbstractButton *button, ICommand *command,
                                QVariant parameter = {});
    // The button runs whichever command the path reaches now (from the button's data context
    // unless a root is given).
    template<typename Command>
    static CommandBinding *Bind(QAbstractButton *button, BindingPath<Command *> path,
                                QObject *root = nullptr)
    {
        CommandBinding *binding = ForButton(button, {});
        Widgets::Bind(
            ButtonWidget(button), std::move(path),
            [binding](Command *command) { binding->SetCommand(command); }, root);
        return binding;
    }

    ICommand *Command() const { return m_Command; }
    // Replaces the command (none: the control does nothing).
    void SetCommand(ICommand *command);
    const QVariant &Parameter() const { return m_Parameter; }
    // Changes the parameter and asks the command again.
    void SetParameter(QVariant parameter);
    // A condition on top of the command's availability (the control's own IsEnabled).
    void SetIsEnabled(bool enabled);
    // Asks CanExecute again and enables or disables the control.
    void Refresh();

private:
    CommandBinding(QObject *control, QVariant parameter);
    // A binding with no command yet, clicked through the button.
    static CommandBinding *ForButton(QAbstractButton *button, QVariant parameter);
    static QWidget *ButtonWidget(QAbstractButton *button);
    void Trigger();

    QObject *m_Control;
    QPointer<ICommand> m_Command;
    bool m_HasCommand = false;
    QVariant m_Parameter;
    bool m_IsEnabled = true;
};

} // namespace Qv::Platform::Widgets
