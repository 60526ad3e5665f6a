#include "OperationFailureReporter.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::DialogServices {

namespace {

const QString ErrorTitle = QStringLiteral("Error");

} // namespace

OperationFailureReporter::OperationFailureReporter(
    std::shared_ptr<IShowMessageDialogService> dialogService, Platform::Logger logger)
    : m_DialogService(std::move(dialogService))
    , m_Logger(std::move(logger))
{
    if (!m_DialogService)
        throw Platform::ArgumentNullError(QStringLiteral("dialogService"));
}

std::shared_ptr<OperationFailureReporter>
OperationFailureReporter::CreateFrom(std::shared_ptr<IShowMessageDialogService> dialogService,
                                     Platform::Logger logger)
{
    return std::make_shared<OperationFailureReporter>(std::move(dialogService), std::move(logger));
}

QString OperationFailureReporter::ToSentence(const QString &operation)
{
    if (operation.isEmpty())
        return operation;
    // The first UTF-16 unit alone, as the invariant culture upper-cases a character.
    return operation.front().toUpper() + operation.mid(1);
}

QString OperationFailureReporter::DialogText(const QString &operation,
                                             const std::exception_ptr &error)
{
    return QStringLiteral("The following error occurred while ") + operation
           + QStringLiteral(":\r\n") + Platform::MessageOf(error);
}

QCoro::Task<void> OperationFailureReporter::ReportAsync(std::exception_ptr error, QString operation,
                                                        QObject *owner)
{
    Log(operation, {}, error);
    auto showing
        = m_DialogService->ShowErrorDialogAsync(ErrorTitle, DialogText(operation, error), owner);
    co_await std::move(showing);
}

QCoro::Task<void> OperationFailureReporter::ReportMessageAsync(QString message, QString operation,
                                                               QObject *owner,
                                                               std::exception_ptr error)
{
    Log(operation, message, error);
    auto showing = m_DialogService->ShowErrorDialogAsync(ErrorTitle, message, owner);
    co_await std::move(showing);
}

void OperationFailureReporter::Log(const QString &operation, const QString &message,
                                   std::exception_ptr error) const
{
    if (error)
        m_Logger.LogError(ToSentence(operation) + QStringLiteral(" failed"), error);
    else
        m_Logger.LogWarning(ToSentence(operation) + QStringLiteral(" failed: ") + message);
}

} // namespace Qv::DialogServices
