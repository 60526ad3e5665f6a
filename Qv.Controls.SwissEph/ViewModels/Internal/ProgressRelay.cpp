#include "ProgressRelay.h"

#include <Qv.Platform/Async.h>

namespace Qv::Controls::SwissEph::ViewModels::Internal {

ProgressRelay::ProgressRelay(Sink sink)
    : m_Thread(QThread::currentThread())
    , m_Sink(std::move(sink))
{ }

std::shared_ptr<ProgressRelay> ProgressRelay::Create(Sink sink)
{
    return std::shared_ptr<ProgressRelay>(new ProgressRelay(std::move(sink)));
}

RecordGenerators::Base::ProgressReporter ProgressRelay::Reporter()
{
    return [relay = shared_from_this()](int percent) {
        relay->Report(percent);
    };
}

void ProgressRelay::Report(int percent)
{
    m_Latest.store(percent);
    if (!m_IsQueued.exchange(true))
        Platform::Async::PostToThread(m_Thread, [relay = shared_from_this()] { relay->Deliver(); });
}

void ProgressRelay::Deliver()
{
    m_IsQueued.store(false);
    if (!m_IsClosed && m_Sink)
        m_Sink(m_Latest.load());
}

} // namespace Qv::Controls::SwissEph::ViewModels::Internal
