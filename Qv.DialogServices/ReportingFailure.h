#pragma once

#include "IOperationFailureReporter.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Qv::DialogServices {

// How the failure of one operation is told to the user.
struct FailureReport
{
    // The operation's text, as IOperationFailureReporter takes it ("saving the preset").
    QString Operation{};
    // The window the Error dialog belongs to; may be null, and becomes null if it closes first.
    QPointer<QObject> Owner{};
    // The object that started the operation, when given: once it is gone, a failure is not
    // reported.
    std::optional<QPointer<QObject>> Caller{};
    // Runs before the dialog shows, to leave the state as the failure left it (unlock, status).
    std::function<void(const std::exception_ptr &)> Before{};
    // When set, the dialog shows this text in place of the standard one.
    std::function<QString(const std::exception_ptr &)> Message{};
};

// A Message that says the same whatever the error.
inline std::function<QString(const std::exception_ptr &)> FixedMessage(QString message)
{
    return [message = std::move(message)](const std::exception_ptr &) {
        return message;
    };
}

// The reporting half of RunReportingFailure: does nothing for a null error. Without a reporter
// (a view built without services) the failure goes untold.
QCoro::Task<bool> ReportFailure(std::shared_ptr<IOperationFailureReporter> reporter,
                                std::exception_ptr error, FailureReport report);

// Runs work (a function, or one that gives a QCoro::Task<void> to await) and reports what it
// throws. A coroutine cannot await inside `catch`, so the report is awaited here, after it.
// Gives true when work finished without throwing.
template<typename Work>
QCoro::Task<bool> RunReportingFailure(std::shared_ptr<IOperationFailureReporter> reporter,
                                      FailureReport report, Work work)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
            work();
        } else {
            auto running = work();
            co_await std::move(running);
        }
    } catch (...) {
        error = std::current_exception();
    }
    auto reporting = ReportFailure(std::move(reporter), std::move(error), std::move(report));
    co_return co_await std::move(reporting);
}

} // namespace Qv::DialogServices
