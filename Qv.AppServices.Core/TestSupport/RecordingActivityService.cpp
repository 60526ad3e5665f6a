#include "RecordingActivityService.h"

namespace Qv::TestSupport {

void RecordingActivityService::ActivityUnderway(const QString &text)
{
    m_Text = text;
    m_IsIdle = false;
    Log << QStringLiteral("underway: ") + text;
}

QCoro::Task<void> RecordingActivityService::SetIdleState(QString text)
{
    m_Text = text;
    m_IsIdle = true;
    Log << QStringLiteral("idle: ") + text;
    co_return;
}

QCoro::Task<void> RecordingActivityService::TransientMessage(QString text)
{
    m_Text = text;
    Log << QStringLiteral("transient: ") + text;
    co_return;
}

} // namespace Qv::TestSupport
