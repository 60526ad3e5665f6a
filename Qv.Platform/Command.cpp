#include "Command.h"

#include "Async.h"
#include "Exceptions.h"

#include <QPointer>

namespace Qv::Platform {

Command::Command(ExecuteFunction execute, CanExecuteFunction canExecute, QObject *parent)
    : ICommand(parent)
    , m_Execute(std::move(execute))
    , m_CanExecute(std::move(canExecute))
{
    if (!m_Execute)
        throw ArgumentNullError(QStringLiteral("execute"));
}

bool Command::CanExecute(const QVariant &parameter) const
{
    return !m_CanExecute || m_CanExecute(parameter);
}

void Command::Execute(const QVariant &parameter)
{
    if (CanExecute(parameter))
        m_Execute(parameter);
}

AsyncCommand::AsyncCommand(ExecuteFunction execute, CanExecuteFunction canExecute, QObject *parent)
    : ICommand(parent)
    , m_Execute(std::move(execute))
    , m_CanExecute(std::move(canExecute))
{
    if (!m_Execute)
        throw ArgumentNullError(QStringLiteral("execute"));
}

bool AsyncCommand::CanExecute(const QVariant &parameter) const
{
    return !m_Running && (!m_CanExecute || m_CanExecute(parameter));
}

void AsyncCommand::Execute(const QVariant &parameter)
{
    Async::FireAndForget(ExecuteAsync(parameter));
}

QCoro::Task<void> AsyncCommand::ExecuteAsync(QVariant parameter)
{
    if (!CanExecute(parameter))
        co_return;
    SetRunning(true);
    // The command may be destroyed while its run is suspended.
    QPointer<AsyncCommand> self(this);
    std::exception_ptr error;
    try {
        co_await m_Execute(std::move(parameter));
    } catch (...) {
        error = std::current_exception();
    }
    if (self)
        self->SetRunning(false);
    if (error)
        std::rethrow_exception(error);
}

void AsyncCommand::SetRunning(bool running)
{
    if (m_Running == running)
        return;
    m_Running = running;
    emit IsRunningChanged();
    emit CanExecuteChanged();
}

} // namespace Qv::Platform
