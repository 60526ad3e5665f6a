#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QVariant>

#include <functional>

namespace Qv::Platform {

// A bindable action: run it with a parameter, ask whether it may run now, and hear when that
// answer may have changed. Menus, toolbar actions and buttons bind to it (see CommandBinding).
class ICommand : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool CanExecute(const QVariant &parameter = {}) const = 0;
    // Does nothing when CanExecute(parameter) is false.
    virtual void Execute(const QVariant &parameter = {}) = 0;

    // Tells bound controls to ask CanExecute again; owners call it when the state the answer
    // depends on changes.
    void NotifyCanExecuteChanged() { emit CanExecuteChanged(); }

signals:
    void CanExecuteChanged();
};

// A command that runs a function at once.
class Command final : public ICommand
{
    Q_OBJECT

public:
    using ExecuteFunction = std::function<void(const QVariant &parameter)>;
    using CanExecuteFunction = std::function<bool(const QVariant &parameter)>;

    // Without canExecute the command is always available.
    explicit Command(ExecuteFunction execute, CanExecuteFunction canExecute = {},
                     QObject *parent = nullptr);

    bool CanExecute(const QVariant &parameter = {}) const override;
    void Execute(const QVariant &parameter = {}) override;

private:
    ExecuteFunction m_Execute;
    CanExecuteFunction m_CanExecute;
};

// A command whose work is a coroutine. It refuses a second run while one is going and reports
// itself unavailable meanwhile. An error escaping a run started by Execute goes to the
// unobserved-task handler; callers that want it themselves use ExecuteAsync.
class AsyncCommand final : public ICommand
{
    Q_OBJECT
    Q_PROPERTY(bool IsRunning READ IsRunning NOTIFY IsRunningChanged)

public:
    // Should return the task of a coroutine that owns what it uses (a member coroutine, or a
    // lambda that is not itself a coroutine): the function object may outlive no run.
    using ExecuteFunction = std::function<QCoro::Task<void>(QVariant parameter)>;
    using CanExecuteFunction = std::function<bool(const QVariant &parameter)>;

    explicit AsyncCommand(ExecuteFunction execute, CanExecuteFunction canExecute = {},
                          QObject *parent = nullptr);

    bool IsRunning() const { return m_Running; }

    bool CanExecute(const QVariant &parameter = {}) const override;
    void Execute(const QVariant &parameter = {}) override;
    // Runs when CanExecute allows it and completes when the run ends, with its error; completes
    // at once, without running, otherwise.
    QCoro::Task<void> ExecuteAsync(QVariant parameter = {});

signals:
    void IsRunningChanged();

private:
    void SetRunning(bool running);

    ExecuteFunction m_Execute;
    CanExecuteFunction m_CanExecute;
    bool m_Running = false;
};

} // namespace Qv::Platform
