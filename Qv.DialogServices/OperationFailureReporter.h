#pragma once

#include "IOperationFailureReporter.h"
#include "IShowMessageDialogService.h"

#include <Qv.Platform/Logger.h>

#include <memory>

namespace Qv::DialogServices {

// Logs failed operations and shows them in the error dialog of a message dialog service.
class OperationFailureReporter final : public IOperationFailureReporter
{
public:
    static inline const QString LoggerCategory
        = QStringLiteral("Qv.DialogServices.OperationFailureReporter");

    // A null logger discards the entries.
    OperationFailureReporter(std::shared_ptr<IShowMessageDialogService> dialogService,
                             Platform::Logger logger = {});

    static std::shared_ptr<OperationFailureReporter>
    CreateFrom(std::shared_ptr<IShowMessageDialogService> dialogService,
               Platform::Logger logger = {});

    const std::shared_ptr<IShowMessageDialogService> &DialogService() const
    {
        return m_DialogService;
    }

    QCoro::Task<void> ReportAsync(std::exception_ptr error, QString operation,
                                  QObject *owner) override;
    QCoro::Task<void> ReportMessageAsync(QString message, QString operation, QObject *owner,
                                         std::exception_ptr error = nullptr) override;
    void Log(const QString &operation, const QString &message,
             std::exception_ptr error = nullptr) const override;

    // The text with its first character in upper case (invariant rules); "" stays "".
    static QString ToSentence(const QString &operation);
    // "The following error occurred while " + operation + ":" CR LF + the error's message.
    static QString DialogText(const QString &operation, const std::exception_ptr &error);

private:
    std::shared_ptr<IShowMessageDialogService> m_DialogService;
    Platform::Logger m_Logger;
};

} // namespace Qv::DialogServices
