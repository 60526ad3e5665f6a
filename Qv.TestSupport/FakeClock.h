#pragma once

#include <Qv.Platform/Clock.h>

#include <atomic>
#include <coroutine>
#include <list>
#include <mutex>
#include <vector>

namespace Qv::TestSupport {

// A clock that moves only when told. Delays wait until Advance passes their due time and then
// resume inline, earliest first; every requested span is recorded for schedule checks. A blocking
// sleep (worker-thread code) moves the time forward by its span at once, without resuming delays,
// so such code runs its whole schedule instantly; Now may be read from any thread.
class FakeClock final : public Qv::Platform::IClock
{
public:
    explicit FakeClock(QDateTime utcStart
                       = QDateTime(QDate(2031, 3, 14), QTime(9, 26, 53), Qt::UTC));
    ~FakeClock() override;

    TimePoint Now() const override { return m_Now.load(); }
    QDateTime UtcNow() const override;
    QCoro::Task<void> Delay(std::chrono::milliseconds span, std::stop_token token = {}) override;
    bool SleepFor(std::chrono::milliseconds span, std::stop_token token = {}) override;

    // Moves time forward, resuming every delay that falls due on the way, in due order.
    void Advance(std::chrono::milliseconds span);
    // Moves time to the earliest pending delay's due time and resumes it; false when none.
    bool AdvanceToNextDue();
    // Steps the wall clock (UtcNow) alone, as a time sync or a user would; Now is unmoved.
    void StepWallClock(std::chrono::milliseconds step) { m_WallClockStep += step; }
    int PendingDelays() const { return int(m_Pending.size()); }
    // Every span asked of Delay, in order.
    const std::vector<std::chrono::milliseconds> &RequestedDelays() const { return m_Requested; }
    // Every span asked of SleepFor, in order.
    std::vector<std::chrono::milliseconds> RequestedSleeps() const;
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_Now.load() - m_Start);
    }

private:
    struct Pending
    {
        TimePoint Due;
        std::coroutine_handle<> Handle;
        bool *Canceled;
        long Sequence;
    };
    class Awaiter;
    void ResumeDue(TimePoint limit);

    TimePoint m_Start;
    std::atomic<TimePoint> m_Now;
    QDateTime m_UtcStart;
    std::chrono::milliseconds m_WallClockStep{0};
    std::list<Pending> m_Pending;
    std::vector<std::chrono::milliseconds> m_Requested;
    mutable std::mutex m_SleepsLock;
    std::vector<std::chrono::milliseconds> m_Sleeps;
    long m_Sequence = 0;
};

} // namespace Qv::TestSupport
