#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QString>

namespace Qv::AppServices::Core {

// The status line: a text and whether the program is idle. Callable from any thread; the change
// signals always arrive on the service's own (UI) thread.
class IActivityReportingService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QString ActivityText READ ActivityText WRITE SetActivityText NOTIFY ActivityTextChanged)
    Q_PROPERTY(bool IsIdle READ IsIdle WRITE SetIsIdle NOTIFY IsIdleChanged)

public:
    ~IActivityReportingService() override = default;

    virtual QString ActivityText() const = 0;
    virtual void SetActivityText(const QString &text) = 0;
    virtual bool IsIdle() const = 0;
    virtual void SetIsIdle(bool isIdle) = 0;

    // Shows the text of a long operation that has started; it stays until replaced.
    virtual void ActivityUnderway(const QString &text) = 0;
    // Shows the end of an operation; "Ready" returns 1500 ms later unless the text changed or an
    // operation started meanwhile. Completes after that check.
    virtual QCoro::Task<void> SetIdleState(QString text) = 0;
    // Shows a one-off confirmation; "Ready" returns 1500 ms later unless the text changed.
    virtual QCoro::Task<void> TransientMessage(QString text) = 0;

signals:
    void ActivityTextChanged();
    void IsIdleChanged();

protected:
    explicit IActivityReportingService(QObject *parent = nullptr)
        : QObject(parent)
    { }
};

} // namespace Qv::AppServices::Core
