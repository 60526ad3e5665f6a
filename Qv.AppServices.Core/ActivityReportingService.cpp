#include "ActivityReportingService.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <QPointer>
#include <QThread>

#include <coroutine>

namespace Qv::AppServices::Core {

namespace {

const QString ReadyText = QStringLiteral("Ready");

// Continues on the given thread's event loop (at once when already there).
struct ResumeOn
{
    QThread *Thread;
    bool await_ready() const noexcept { return QThread::currentThread() == Thread; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        Platform::Async::PostToThread(Thread, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept { }
};

} // namespace

ActivityReportingService::ActivityReportingService(std::shared_ptr<Platform::IClock> clock,
                                                   QObject *parent)
    : IActivityReportingService(parent)
    , m_Clock(std::move(clock))
    , m_ActivityText(ReadyText)
{
    if (!m_Clock)
        throw Platform::ArgumentNullError(QStringLiteral("clock"));
}

ActivityReportingService::~ActivityReportingService()
{
    m_Ending.request_stop();
}

QString ActivityReportingService::ActivityText() const
{
    std::lock_guard lock(m_Lock);
    return m_ActivityText;
}

void ActivityReportingService::SetActivityText(const QString &text)
{
    {
        std::lock_guard lock(m_Lock);
        if (m_ActivityText == text)
            return;
        m_ActivityText = text;
    }
    Post(TextChange);
}

bool ActivityReportingService::IsIdle() const
{
    std::lock_guard lock(m_Lock);
    return m_IsIdle;
}

void ActivityReportingService::SetIsIdle(bool isIdle)
{
    {
        std::lock_guard lock(m_Lock);
        if (m_IsIdle == isIdle)
            return;
        m_IsIdle = isIdle;
    }
    Post(IdleChange);
}

void ActivityReportingService::ActivityUnderway(const QString &text)
{
    {
        std::lock_guard lock(m_Lock);
        m_ActivityText = text;
        m_IsIdle = false;
    }
    Post(TextChange | IdleChange);
}

QCoro::Task<void> ActivityReportingService::SetIdleState(QString text)
{
    {
        std::lock_guard lock(m_Lock);
        m_ActivityText = text;
        m_IsIdle = true;
    }
    Post(TextChange | IdleChange);
    return ResetAfterPauseAsync(std::move(text), true);
}

QCoro::Task<void> ActivityReportingService::TransientMessage(QString text)
{
    {
        std::lock_guard lock(m_Lock);
        m_ActivityText = text;
    }
    Post(TextChange);
    return ResetAfterPauseAsync(std::move(text), false);
}

QCoro::Task<void> ActivityReportingService::ResetAfterPauseAsync(QString text, bool requireIdle)
{
    // The clock is shared, so the pause needs no access to this service while it runs.
    std::shared_ptr<Platform::IClock> clock = m_Clock;
    std::stop_token ending = m_Ending.get_token();
    QPointer<ActivityReportingService> self(this);
    // The pause runs on the service's own thread, whose event loop is sure to run; a caller on
    // a worker thread may have none.
    co_await ResumeOn{thread()};
    try {
        auto pause = clock->Delay(ResetDelay, std::move(ending));
        co_await std::move(pause);
    } catch (const Platform::OperationCanceledError &) {
        // The service is gone.
        co_return;
    }
    if (!self)
        co_return;
    bool reset = false;
    {
        std::lock_guard lock(m_Lock);
        if ((!requireIdle || m_IsIdle) && m_ActivityText == text) {
            m_ActivityText = ReadyText;
            reset = true;
        }
    }
    if (reset)
        Post(TextChange);
}

void ActivityReportingService::Post(int changes)
{
    QMetaObject::invokeMethod(
        this,
        [this, changes] {
            if (changes & TextChange)
                emit ActivityTextChanged();
            if (changes & IdleChange)
                emit IsIdleChanged();
        },
        Qt::QueuedConnection);
}

} // namespace Qv::AppServices::Core
