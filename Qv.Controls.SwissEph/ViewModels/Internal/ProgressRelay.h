#pragma once

#include <Qv.RecordGenerators/Base/ProgressReporter.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Qv::Controls::SwissEph::ViewModels::Internal {

// Carries whole percentages from the generating threads to the UI thread in order: at most one
// delivery is pending at a time and it hands on the latest value, deliveries come at least
// MinimumSpacing apart (a run on every worker rises through its percentages in a fraction of a
// second), and nothing is delivered once the run has closed the relay.
class ProgressRelay final : public std::enable_shared_from_this<ProgressRelay>
{
public:
    using Sink = std::function<void(int percent)>;

    static constexpr std::chrono::milliseconds MinimumSpacing{50};

    // Delivers on the current thread, which runs an event loop.
    static std::shared_ptr<ProgressRelay> Create(Sink sink);

    // Callable from any thread.
    RecordGenerators::Base::ProgressReporter Reporter();
    // On the delivering thread: later reports are dropped.
    void Close() { m_IsClosed = true; }

private:
    using Clock = std::chrono::steady_clock;

    explicit ProgressRelay(Sink sink);
    void Report(int percent);
    void Deliver();

    QThread *m_Thread;
    Sink m_Sink;
    std::atomic<int> m_Latest{0};
    std::atomic<bool> m_IsPending{false};
    bool m_IsClosed = false;
    // Touched on the delivering thread only.
    std::optional<Clock::time_point> m_LastDelivery;
};

} // namespace Qv::Controls::SwissEph::ViewModels::Internal
