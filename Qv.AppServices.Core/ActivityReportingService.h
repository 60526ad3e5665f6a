#pragma once

#include "IActivityReportingService.h"

#include <Qv.Platform/Clock.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Qv::AppServices::Core {

// The status line's state under one lock, with its change signals posted to the thread the
// service lives on; the 1500 ms returns to "Ready" run on the injected clock.
class ActivityReportingService final : public IActivityReportingService
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ResetDelay{1500};

    explicit ActivityReportingService(std::shared_ptr<Platform::IClock> clock
                                      = Platform::SystemClock::Instance(),
                                      QObject *parent = nullptr);
    // Ends the pending pauses at once, so that none is left waiting on a clock for ever.
    ~ActivityReportingService() override;

    QString ActivityText() const override;
    void SetActivityText(const QString &text) override;
    bool IsIdle() const override;
    void SetIsIdle(bool isIdle) override;

    void ActivityUnderway(const QString &text) override;
    QCoro::Task<void> SetIdleState(QString text) override;
    QCoro::Task<void> TransientMessage(QString text) override;

private:
    enum Change { TextChange = 1, IdleChange = 2 };
    void Post(int changes);
    // After the pause: "Ready" unless the text (or, when asked, the idle flag) moved on.
    QCoro::Task<void> ResetAfterPauseAsync(QString text, bool requireIdle);

    std::shared_ptr<Platform::IClock> m_Clock;
    mutable std::mutex m_Lock;
    QString m_ActivityText;
    bool m_IsIdle = true;
    // Stopped on destruction: it cancels every pause still running.
    std::stop_source m_Ending;
};

} // namespace Qv::AppServices::Core
