#include "AsyncMutex.h"

#include "Async.h"

namespace Qv::Platform {

bool AsyncMutex::TryAcquire()
{
    std::lock_guard lock(m_Lock);
    if (m_Locked)
        return false;
    m_Locked = true;
    return true;
}

bool AsyncMutex::IsLocked() const
{
    std::lock_guard lock(m_Lock);
    return m_Locked;
}

bool AsyncMutex::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    std::lock_guard lock(m_Mutex.m_Lock);
    if (!m_Mutex.m_Locked) {
        // Released between await_ready and here: go on without suspending.
        m_Mutex.m_Locked = true;
        return false;
    }
    m_Mutex.m_Waiters.push_back({handle, QThread::currentThread()});
    return true;
}

void AsyncMutex::Unlock() noexcept
{
    Waiter next{};
    {
        std::lock_guard lock(m_Lock);
        if (m_Waiters.empty()) {
            m_Locked = false;
            return;
        }
        // Ownership passes straight to the oldest waiter, so no newcomer can overtake it.
        next = m_Waiters.front();
        m_Waiters.pop_front();
    }
    Async::PostToThread(next.Thread, [handle = next.Handle] { handle.resume(); });
}

} // namespace Qv::Platform
