#pragma once

#include <QThread>

#include <coroutine>
#include <deque>
#include <mutex>
#include <utility>

namespace Qv::Platform {

// A single-entry gate for coroutines: waiters enter strictly in the order they asked, each
// resumed later on its own thread's event loop (never inside the Unlock that let it in).
class AsyncMutex
{
public:
    // Releases the mutex when destroyed; movable, so it can be held across co_await.
    class [[nodiscard]] Lock
    {
    public:
        Lock() = default;
        explicit Lock(AsyncMutex *mutex) noexcept
            : m_Mutex(mutex)
        { }
        Lock(Lock &&other) noexcept
            : m_Mutex(std::exchange(other.m_Mutex, nullptr))
        { }
        Lock &operator=(Lock &&other) noexcept
        {
            if (this != &other) {
                Release();
                m_Mutex = std::exchange(other.m_Mutex, nullptr);
            }
            return *this;
        }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
        ~Lock() { Release(); }

        bool OwnsLock() const noexcept { return m_Mutex != nullptr; }
        void Release() noexcept
        {
            if (m_Mutex)
                std::exchange(m_Mutex, nullptr)->Unlock();
        }

    private:
        AsyncMutex *m_Mutex = nullptr;
    };

    class Awaiter
    {
    public:
        explicit Awaiter(AsyncMutex &mutex)
            : m_Mutex(mutex)
        { }
        bool await_ready() noexcept { return m_Mutex.TryAcquire(); }
        bool await_suspend(std::coroutine_handle<> handle);
        Lock await_resume() noexcept { return Lock(&m_Mutex); }

    private:
        AsyncMutex &m_Mutex;
    };

    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex &) = delete;
    AsyncMutex &operator=(const AsyncMutex &) = delete;

    // co_await mutex.LockAsync() gives a Lock once every earlier waiter has been through.
    Awaiter LockAsync() { return Awaiter(*this); }
    // Takes the mutex only when it is free and nobody waits.
    Lock TryLock() { return TryAcquire() ? Lock(this) : Lock(); }
    bool IsLocked() const;

private:
    struct Waiter
    {
        std::coroutine_handle<> Handle;
        QThread *Thread;
    };

    bool TryAcquire();
    void Unlock() noexcept;

    mutable std::mutex m_Lock;
    bool m_Locked = false;
    std::deque<Waiter> m_Waiters;
};

} // namespace Qv::Platform
