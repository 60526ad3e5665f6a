#include "StartupDataGate.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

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
        m_Gate->m_Waiters.push_back(
            {handle,
             Qv::Platform::Async::CurrentThreadRunsEventLoop() ? QThread::currentThread() : nullptr,
             m_Canceled});
        return true;
    }
    void await_resume() const
    {
        // The gate may be gone: only the shared flag is read.
        if (*m_Canceled)
            throw Qv::Platform::OperationCanceledError();
    }

private:
    StartupDataGate *m_Gate;
    std::shared_ptr<bool> m_Canceled = std::make_shared<bool>(false);
};

StartupDataGate::StartupDataGate(QObject *parent)
    : QObject(parent)
{ }

StartupDataGate::~StartupDataGate()
{
    std::vector<Waiter> waiters;
    {
        std::lock_guard lock(m_Lock);
        waiters.swap(m_Waiters);
    }
    // Waiters on this thread end at once: its event loop may never turn again.
    for (const auto &waiter : waiters) {
        *waiter.Canceled = true;
        QThread *thread = waiter.Thread ? waiter.Thread : this->thread();
        if (thread == QThread::currentThread())
            waiter.Handle.resume();
        else
            Qv::Platform::Async::PostToThread(thread, [h = waiter.Handle] { h.resume(); });
    }
}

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
        this, [this] { emit IsOpenChanged(); }, Qt::QueuedConnection);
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
