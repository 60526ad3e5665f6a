#include "StartupSequence.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <stop_token>

namespace Qv::AppServices::Core {

using namespace Qv::Platform;

namespace {

QCoro::Task<void> LoadStep(std::function<QCoro::Task<void>()> loadData,
                           std::function<void()> settle)
{
    std::exception_ptr failure;
    try {
        auto loading = loadData();
        co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (settle) {
        try {
            settle();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> Step(std::function<QCoro::Task<void>()> step)
{
    auto running = step();
    co_await std::move(running);
}

QCoro::Task<void> WarnIfSlow(std::shared_ptr<IClock> clock, std::chrono::milliseconds bound,
                             std::stop_token loadEnded, Logger logger)
{
    try {
        auto wait = clock->Delay(bound, std::move(loadEnded));
        co_await std::move(wait);
    } catch (const OperationCanceledError &) {
        co_return;
    }
    logger.LogWarning(QStringLiteral("The start-up data load is taking longer than %1 s")
                          .arg(std::chrono::duration_cast<std::chrono::seconds>(bound).count()));
}

} // namespace

StartupSequence::StartupSequence(Logger logger, std::chrono::milliseconds loadBound,
                                 std::shared_ptr<IClock> clock)
    : m_Logger(std::move(logger))
    , m_LoadBound(loadBound)
    , m_Clock(std::move(clock))
{
    if (!m_Clock)
        throw ArgumentNullError(QStringLiteral("clock"));
}

QCoro::Task<bool> StartupSequence::RunAsync(StartupWork work)
{
    if (!work.LoadData)
        throw ArgumentNullError(QStringLiteral("LoadData"));
    if (!work.SurfaceUpdateStatus)
        throw ArgumentNullError(QStringLiteral("SurfaceUpdateStatus"));
    if (!work.ReportFailure)
        throw ArgumentNullError(QStringLiteral("ReportFailure"));

    std::stop_source loadEnded;
    Async::FireAndForget(WarnIfSlow(m_Clock, m_LoadBound, loadEnded.get_token(), m_Logger));

    // Both steps start here, the load first; neither waits for the other.
    auto loadStep = LoadStep(work.LoadData, work.Settle);
    auto updateStep = Step(work.SurfaceUpdateStatus);

    std::exception_ptr loadFailure;
    try {
        co_await std::move(loadStep);
    } catch (...) {
        loadFailure = std::current_exception();
    }
    loadEnded.request_stop();
    if (loadFailure) {
        auto reporting = work.ReportFailure(loadFailure);
        co_await std::move(reporting);
    }

    if (work.PermittedWork) {
        std::exception_ptr permittedFailure;
        try {
            auto permitted = Step(work.PermittedWork);
            co_await std::move(permitted);
        } catch (...) {
            permittedFailure = std::current_exception();
        }
        if (permittedFailure) {
            auto reporting = work.ReportFailure(permittedFailure);
            co_await std::move(reporting);
        }
    }

    std::exception_ptr updateFailure;
    try {
        co_await std::move(updateStep);
    } catch (...) {
        updateFailure = std::current_exception();
    }
    if (updateFailure) {
        auto reporting = work.ReportFailure(updateFailure);
        co_await std::move(reporting);
    }
    co_return true;
}

QCoro::Task<void> StartupSequence::ShutDownUnlessPermittedAsync(
    std::function<QCoro::Task<bool>()> initialisation,
    std::function<QCoro::Task<void>(std::exception_ptr)> report, std::function<void()> shutDown)
{
    bool permitted = false;
    std::exception_ptr failure;
    try {
        auto initialising = initialisation();
        permitted = co_await std::move(initialising);
    } catch (...) {
        failure = std::current_exception();
    }
    std::exception_ptr reportFailure;
    if (failure) {
        try {
            auto reporting = report(failure);
            co_await std::move(reporting);
        } catch (...) {
            reportFailure = std::current_exception();
        }
    }
    if (!permitted && shutDown)
        shutDown();
    if (reportFailure)
        std::rethrow_exception(reportFailure);
}

} // namespace Qv::AppServices::Core
