#include "ProgressRelay.h"

#include <Qv.Platform/Async.h>

#include <QTimer>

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
    if (!m_IsPending.exchange(true))
        Platform::Async::PostToThread(m_Thread, [relay = shared_from_this()] { relay->Deliver(); });
}

void ProgressRelay::Deliver()
{
    if (m_IsClosed)
        return;
    const Clock::time_point now = Clock::now();
    if (m_LastDelivery && now - *m_LastDelivery < MinimumSpacing) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(MinimumSpacing
                                                                       - (now - *m_LastDelivery));
        QTimer::singleShot(wait, Qt::PreciseTimer,
                           [relay = shared_from_this()] { relay->Deliver(); });
        return;
    }
    m_IsPending.store(false);
    m_LastDelivery = now;
    if (m_Sink)
        m_Sink(m_Latest.load());
}

} // namespace Qv::Controls::SwissEph::ViewModels::Internal
