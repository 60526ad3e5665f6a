#pragma once

#include <Qv.Platform/Clock.h>

#include <coroutine>
#include <list>
#include <vector>

namespace Qv::TestSupport {

// A clock that moves only when told. Delays wait until Advance passes their due time and then
// resume inline, earliest first; every requested span is recorded for schedule checks.
class FakeClock final : public Qv::Platform::IClock
{
public:
    explicit FakeClock(QDateTime utcStart
                       = QDateTime(QDate(2031, 3, 14), QTime(9, 26, 53), Qt::UTC));
    ~FakeClock() override;

    TimePoint Now() const override { return m_Now; }
    QDateTime UtcNow() const override;
    QCoro::Task<void> Delay(std::chrono::milliseconds span, std::stop_token token = {}) override;

    // Moves time forward, resuming every delay that falls due on the way, in due order.
    void Advance(std::chrono::milliseconds span);
    // Moves time to the earliest pending delay's due time and resumes it; false when none.
    bool AdvanceToNextDue();
    int PendingDelays() const { return int(m_Pending.size()); }
    // Every span asked of Delay, in order.
    const std::vector<std::chrono::milliseconds> &RequestedDelays() const { return m_Requested; }
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_Now - m_Start);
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
    TimePoint m_Now;
    QDateTime m_UtcStart;
    std::list<Pending> m_Pending;
    std::vector<std::chrono::milliseconds> m_Requested;
    long m_Sequence = 0;
};

} // namespace Qv::TestSupport
