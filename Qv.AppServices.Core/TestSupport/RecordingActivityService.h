#pragma once

#include <Qv.AppServices.Core/IActivityReportingService.h>

#include <QStringList>

namespace Qv::TestSupport {

// The status line for view-model tests: logs what it was told ("underway: ...", "idle: ...",
// "transient: ...") and completes at once.
class RecordingActivityService final : public Qv::AppServices::Core::IActivityReportingService
{
    Q_OBJECT

public:
    QStringList Log;

    QString ActivityText() const override { return m_Text; }
    void SetActivityText(const QString &text) override { m_Text = text; }
    bool IsIdle() const override { return m_IsIdle; }
    void SetIsIdle(bool isIdle) override { m_IsIdle = isIdle; }
    void ActivityUnderway(const QString &text) override;
    QCoro::Task<void> SetIdleState(QString text) override;
    QCoro::Task<void> TransientMessage(QString text) override;

private:
    QString m_Text;
    bool m_IsIdle = true;
};

} // namespace Qv::TestSupport
