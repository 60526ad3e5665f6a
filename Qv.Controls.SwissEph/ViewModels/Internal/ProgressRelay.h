#pragma once

#include <Qv.RecordGenerators/Base/ProgressReporter.h>

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace Qv::Controls::SwissEph::ViewModels::Internal {

// Carries whole percentages from the generating thread to the UI thread in order: at most one
// delivery is queued at a time and it hands on the latest value, and nothing is delivered once
// the run has closed the relay.
class ProgressRelay final : public std::enable_shared_from_this<ProgressRelay>
{
public:
    using Sink = std::function<void(int percent)>;

    // Delivers on the current thread.
    static std::shared_ptr<ProgressRelay> Create(Sink sink);

    // Callable from any thread.
    RecordGenerators::Base::ProgressReporter Reporter();
    // On the delivering thread: later reports are dropped.
    void Close() { m_IsClosed = true; }

private:
    explicit ProgressRelay(Sink sink);
    void Report(int percent);
    void Deliver();

    QThread *m_Thread;
    Sink m_Sink;
    std::atomic<int> m_Latest{0};
    std::atomic<bool> m_IsQueued{false};
    bool m_IsClosed = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels::Internal
