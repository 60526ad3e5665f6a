#include "LastResortExceptionHandlers.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <mutex>
#include <optional>

namespace Qv::Infrastructure {

using namespace Qv::Platform;

namespace {

std::mutex s_Lock;
std::optional<Logger> s_Logger;
std::terminate_handler s_PreviousTerminate = nullptr;
bool s_Installed = false;

std::optional<Logger> CurrentLogger()
{
    std::lock_guard lock(s_Lock);
    return s_Logger;
}

[[noreturn]] void OnTerminate()
{
    LastResortExceptionHandlers::ReportUnhandled(std::current_exception(), true);
    std::terminate_handler previous = s_PreviousTerminate;
    if (previous && previous != &OnTerminate)
        previous();
    std::abort();
}

} // namespace

void LastResortExceptionHandlers::Install(Logger logger)
{
    if (logger.IsNull())
        throw ArgumentNullError(QStringLiteral("logger"));
    Detach();
    std::lock_guard lock(s_Lock);
    s_Logger = std::move(logger);
    s_PreviousTerminate = std::set_terminate(&OnTerminate);
    Async::SetUnobservedTaskExceptionHandler([](std::exception_ptr error) {
        if (auto current = CurrentLogger())
            current->LogError(QStringLiteral("Unobserved task exception"), error);
    });
    s_Installed = true;
}

void LastResortExceptionHandlers::Detach()
{
    std::lock_guard lock(s_Lock);
    if (!s_Installed)
        return;
    std::set_terminate(s_PreviousTerminate);
    s_PreviousTerminate = nullptr;
    Async::SetUnobservedTaskExceptionHandler({});
    s_Logger.reset();
    s_Installed = false;
}

void LastResortExceptionHandlers::ReportUnhandled(std::exception_ptr error, bool isTerminating)
{
    auto logger = CurrentLogger();
    if (!logger)
        return;
    logger->LogCritical(QStringLiteral("Unhandled exception (terminating: %1)")
                            .arg(isTerminating ? QStringLiteral("True") : QStringLiteral("False")),
                        error);
}

} // namespace Qv::Infrastructure
