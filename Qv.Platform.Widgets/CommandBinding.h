#pragma once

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
// execute with the binding's parameter, and triggering or clicking it executes the command. The
// binding is a child of the control and ends with it (or with the command).
class CommandBinding final : public QObject
{
    Q_OBJECT

public:
    static CommandBinding *Bind(QAction *action, ICommand *command, QVariant parameter = {});
    static CommandBinding *Bind(QAbstractButton *button, ICommand *command,
                                QVariant parameter = {});

    const QVariant &Parameter() const { return m_Parameter; }
    // Changes the parameter and asks the command again.
    void SetParameter(QVariant parameter);
    // A condition on top of the command's availability (the control's own IsEnabled).
    void SetIsEnabled(bool enabled);
    // Asks CanExecute again and enables or disables the control.
    void Refresh();

private:
    CommandBinding(QObject *control, ICommand *command, QVariant parameter);
    void Trigger();

    QObject *m_Control;
    QPointer<ICommand> m_Command;
    QVariant m_Parameter;
    bool m_IsEnabled = true;
};

} // namespace Qv::Platform::Widgets
