#include "StartupDataGate.h"

#include <Qv.Platform/Async.h>

namespace Qv::Infrastructure {

class StartupDataGate::Awaiter
{
public:
    explicit Awaiter(StartupDataGate *gate)
        : m_Gate(gate)
    { }
    bool await_ready() const { return m_Gate->IsOpen(); }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(m_Gate->m_Lock);
        if (m_Gate->m_Open)
            return false;
        // A thread without a running loop (a pool thread, a thread of its own) is resumed on
        // the gate's thread instead of never, or inside Open().
        m_Gate->m_Waiters.push_back({handle, Qv::Platform::Async::CurrentThreadRunsEventLoop()
                                                 ? QThread::currentThread()
                                                 : nullptr});
        return true;
    }
    void await_resume() const noexcept { }

private:
    StartupDataGate *m_Gate;
};

StartupDataGate::StartupDataGate(QObject *parent)
    : QObject(parent)
{ }

void StartupDataGate::Open()
{
    std::vector<Waiter> waiters;
    {
        std::lock_guard lock(m_Lock);
        if (m_Open)
            return;
        m_Open = true;
        waiters.swap(m_Waiters);
    }
    for (const auto &waiter : waiters) {
        const auto resume = [h = waiter.Handle] {
            h.resume();
        };
        if (waiter.Thread)
            Qv::Platform::Async::PostToThread(waiter.Thread, resume);
        else
            QMetaObject::invokeMethod(this, resume, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this, [this] { emit opened(); }, Qt::QueuedConnection);
}

bool StartupDataGate::IsOpen() const
{
    std::lock_guard lock(m_Lock);
    return m_Open;
}

QCoro::Task<void> StartupDataGate::Opened()
{
    Awaiter awaiter(this);
    co_await awaiter;
}

} // namespace Qv::Infrastructure
