#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <exception>

class QObject;

namespace Qv::DialogServices {

// The program's one way of reporting a failed user operation: a log entry and the "Error"
// dialog. Operation texts are lower-case gerund phrases ("saving the preset") that complete
// "The following error occurred while ...".
class IOperationFailureReporter
{
public:
    virtual ~IOperationFailureReporter() = default;

    // Logs "{Operation} failed" at Error with the error, then shows "The following error occurred
    // while " + operation + ":" CR LF + the error's message; completes when the dialog does.
    virtual QCoro::Task<void> ReportAsync(std::exception_ptr error, QString operation,
                                          QObject *owner)
        = 0;
    // Log(operation, message, error), then the "Error" dialog with the message unchanged.
    virtual QCoro::Task<void> ReportMessageAsync(QString message, QString operation, QObject *owner,
                                                 std::exception_ptr error = nullptr)
        = 0;
    // With an error: "{Operation} failed" at Error, the message left out. Without one:
    // "{Operation} failed: {Message}" at Warning. Shows nothing; callable from any thread.
    virtual void Log(const QString &operation, const QString &message,
                     std::exception_ptr error = nullptr) const = 0;
};

} // namespace Qv::DialogServices
