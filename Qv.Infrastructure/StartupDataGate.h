#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QThread>

#include <coroutine>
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
    // Completes once the gate is open (at once when it already is).
    virtual QCoro::Task<void> Opened() = 0;
};

// The gate as a one-shot signal. Waiters are resumed later on their own threads' event loops,
// never inside Open(); waiters from threads that run no loop are resumed on the gate's thread.
// `opened` is sent the same way, for commands that re-evaluate.
class StartupDataGate final : public QObject, public IStartupDataGate
{
    Q_OBJECT

public:
    explicit StartupDataGate(QObject *parent = nullptr);

    void Open() override;
    bool IsOpen() const override;
    QCoro::Task<void> Opened() override;

signals:
    void opened();

private:
    class Awaiter;
    struct Waiter
    {
        std::coroutine_handle<> Handle;
        // Null: resumed on the gate's own thread.
        QThread *Thread;
    };

    mutable std::mutex m_Lock;
    bool m_Open = false;
    std::vector<Waiter> m_Waiters;
};

} // namespace Qv::Infrastructure
