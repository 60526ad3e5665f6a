#include "ReportingFailure.h"

namespace Qv::DialogServices {

QCoro::Task<bool> ReportFailure(std::shared_ptr<IOperationFailureReporter> reporter,
                                std::exception_ptr error, FailureReport report)
{
    if (!error)
        co_return true;
    if (!reporter || (report.Caller && report.Caller->isNull()))
        co_return false;
    if (report.Before)
        report.Before(error);
    if (report.Message) {
        auto reporting = reporter->ReportMessageAsync(report.Message(error), report.Operation,
                                                      report.Owner.data(), error);
        co_await std::move(reporting);
    } else {
        auto reporting = reporter->ReportAsync(error, report.Operation, report.Owner.data());
        co_await std::move(reporting);
    }
    co_return false;
}

} // namespace Qv::DialogServices
