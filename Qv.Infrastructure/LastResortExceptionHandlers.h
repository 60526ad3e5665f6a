#pragma once

#include <Qv.Platform/Logger.h>

#include <exception>

namespace Qv::Infrastructure {

// Routes errors nobody caught into the log: an unhandled error (std::terminate on any thread)
// at Critical as "Unhandled exception (terminating: True)", and an error that escaped background
// work nobody awaited at Error as "Unobserved task exception".
class LastResortExceptionHandlers
{
public:
    // Replaces the handlers of an earlier Install; the null logger is refused ("logger").
    static void Install(Qv::Platform::Logger logger);
    // Removes both handlers, if installed.
    static void Detach();
    // For places that catch an error at the top of the event loop (the application's notify):
    // logs it as the unhandled-error handler does.
    static void ReportUnhandled(std::exception_ptr error, bool isTerminating);
};

} // namespace Qv::Infrastructure
