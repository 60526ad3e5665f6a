#include "FakeClock.h"

#include <Qv.Platform/Exceptions.h>

#include <QTimeZone>

#include <algorithm>
#include <memory>
#include <optional>

namespace Qv::TestSupport {

class FakeClock::Awaiter
{
public:
    Awaiter(FakeClock &clock, std::chrono::milliseconds span, std::stop_token token)
        : m_Clock(&clock)
        , m_Span(span)
        , m_Token(std::move(token))
        , m_State(std::make_shared<State>())
    { }

    bool await_ready() const noexcept { return m_Token.stop_requested(); }

    void await_suspend(std::coroutine_handle<> handle)
    {
        const long sequence = ++m_Clock->m_Sequence;
        m_Clock->m_Pending.push_back(
            {m_Clock->m_Now.load() + m_Span, handle, &m_State->Canceled, sequence});
        if (m_Token.stop_possible()) {
            m_State->Callback = std::make_unique<std::stop_callback<std::function<void()>>>(
                m_Token, std::function<void()>([clock = m_Clock, state = m_State.get(), sequence] {
                    auto &pending = clock->m_Pending;
                    const auto it
                        = std::find_if(pending.begin(), pending.end(),
                                       [&](const Pending &p) { return p.Sequence == sequence; });
                    if (it == pending.end())
                        return;
                    auto h = it->Handle;
                    pending.erase(it);
                    state->Canceled = true;
                    h.resume();
                }));
        }
    }

    void await_resume()
    {
        if (m_State->Canceled || m_Token.stop_requested())
            throw Qv::Platform::OperationCanceledError();
    }

private:
    struct State
    {
        bool Canceled = false;
        std::unique_ptr<std::stop_callback<std::function<void()>>> Callback;
    };

    FakeClock *m_Clock;
    std::chrono::milliseconds m_Span;
    std::stop_token m_Token;
    std::shared_ptr<State> m_State;
};

FakeClock::FakeClock(QDateTime utcStart)
    : m_Start(TimePoint(std::chrono::hours(1000)))
    , m_Now(m_Start)
    , m_UtcStart(std::move(utcStart))
{ }

FakeClock::~FakeClock() = default;

QDateTime FakeClock::UtcNow() const
{
    return m_UtcStart.addMSecs((Elapsed() + m_WallClockStep).count());
}

QCoro::Task<void> FakeClock::Delay(std::chrono::milliseconds span, std::stop_token token)
{
    m_Requested.push_back(span);
    Awaiter awaiter(*this, span, std::move(token));
    co_await awaiter;
}

bool FakeClock::SleepFor(std::chrono::milliseconds span, std::stop_token token)
{
    {
        std::lock_guard guard(m_SleepsLock);
        m_Sleeps.push_back(span);
    }
    if (token.stop_requested())
        return false;
    if (span > std::chrono::milliseconds::zero())
        m_Now = m_Now.load() + span;
    return true;
}

std::vector<std::chrono::milliseconds> FakeClock::RequestedSleeps() const
{
    std::lock_guard guard(m_SleepsLock);
    return m_Sleeps;
}

void FakeClock::ResumeDue(TimePoint limit)
{
    for (;;) {
        auto earliest = m_Pending.end();
        for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it) {
            if (it->Due <= limit && (earliest == m_Pending.end() || it->Due < earliest->Due))
                earliest = it;
        }
        if (earliest == m_Pending.end())
            return;
        m_Now = std::max(m_Now.load(), earliest->Due);
        auto handle = earliest->Handle;
        m_Pending.erase(earliest);
        handle.resume();
    }
}

void FakeClock::Advance(std::chrono::milliseconds span)
{
    const TimePoint target = m_Now.load() + span;
    ResumeDue(target);
    m_Now = target;
}

bool FakeClock::AdvanceToNextDue()
{
    if (m_Pending.empty())
        return false;
    const auto earliest
        = std::min_element(m_Pending.begin(), m_Pending.end(),
                           [](const Pending &a, const Pending &b) { return a.Due < b.Due; });
    ResumeDue(earliest->Due);
    return true;
}

} // namespace Qv::TestSupport
