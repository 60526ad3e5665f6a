#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QThread>

#include <coroutine>
#include <memory>
#include <mutex>
#include <vector>

namespace Qv::Infrastructure {

// Opens once, when the start-up data load has ended (successfully or not).
class IStartupDataGate
{
public:
    virtual ~IStartupDataGate() = default;
    // Later calls do nothing.
    virtual void Open() = 0;
    virtual bool IsOpen() const = 0;
    // Completes once the gate is open (at once when it already is); fails with
    // OperationCanceledError when the gate is destroyed before it opens.
    virtual QCoro::Task<void> Opened() = 0;
};

// The gate as a one-shot signal. Waiters are resumed later on their own threads' event loops,
// never inside Open(); waiters from threads that run no loop are resumed on the gate's thread.
// `IsOpenChanged` is sent the same way, for commands that re-evaluate. Destroyed unopened, the gate
// cancels its waiters, so that none is left suspended for ever.
class StartupDataGate final : public QObject, public IStartupDataGate
{
    Q_OBJECT

public:
    explicit StartupDataGate(QObject *parent = nullptr);
    ~StartupDataGate() override;

    void Open() override;
    bool IsOpen() const override;
    QCoro::Task<void> Opened() override;

signals:
    void IsOpenChanged();

private:
    class Awaiter;
    struct Waiter
    {
        std::coroutine_handle<> Handle;
        // Null: resumed on the gate's own thread.
        QThread *Thread;
        // Set when the gate is destroyed unopened; shared with the waiter's awaiter.
        std::shared_ptr<bool> Canceled;
    };

    mutable std::mutex m_Lock;
    bool m_Open = false;
    std::vector<Waiter> m_Waiters;
};

} // namespace Qv::Infrastructure
