#pragma once

#include <Qv.Platform/Clock.h>
#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>

namespace Qv::AppServices::Core {

// The application's five start-up steps.
struct StartupWork
{
    // Required: starts the pool warm-up and loads the start-up data side by side.
    std::function<QCoro::Task<void>()> LoadData;
    // Optional: opens the start-up data gate and tells the main view model.
    std::function<void()> Settle;
    // Optional: the missing-files warning and the workspace requested at start-up.
    std::function<QCoro::Task<void>()> PermittedWork;
    // Required: the update check, whose result is shown as soon as it ends.
    std::function<QCoro::Task<void>()> SurfaceUpdateStatus;
    // Required: logs an error and shows "Startup Error" until it is closed.
    std::function<QCoro::Task<void>(std::exception_ptr)> ReportFailure;
};

// Runs the start-up steps in their order: the data load and, beside it, the update step; Settle
// once the load has ended however it ended; then the reports, one at a time, in the order load,
// permitted work, update. A failed step never keeps the later ones from running.
class StartupSequence
{
public:
    // The load is not cut short at loadBound (the permitted work must find the data in place);
    // passing it only leaves a warning in the log.
    explicit StartupSequence(Qv::Platform::Logger logger = {},
                             std::chrono::milliseconds loadBound = std::chrono::seconds(30),
                             std::shared_ptr<Qv::Platform::IClock> clock
                             = Qv::Platform::SystemClock::Instance());

    // true once every step has ended and every failure has been reported; fails only when
    // ReportFailure itself fails.
    QCoro::Task<bool> RunAsync(StartupWork work);

    // Runs the initialisation; an error escaping it goes to report; unless it gave true, the
    // shut-down action runs (also when report failed, whose error then goes on).
    static QCoro::Task<void>
    ShutDownUnlessPermittedAsync(std::function<QCoro::Task<bool>()> initialisation,
                                 std::function<QCoro::Task<void>(std::exception_ptr)> report,
                                 std::function<void()> shutDown);

private:
    Qv::Platform::Logger m_Logger;
    std::chrono::milliseconds m_LoadBound;
    std::shared_ptr<Qv::Platform::IClock> m_Clock;
};

} // namespace Qv::AppServices::Core
