/*
 * Hands a preset save failure to the failure reporter on the application's thread, and finishes
 * when the reporter does.
 */
#include "DialogPresetSaveErrorNotifier.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoreApplication>

namespace Qv::Dialogs::Core {

DialogPresetSaveErrorNotifier::DialogPresetSaveErrorNotifier(
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter, OwnerFunction owner)
    : m_FailureReporter(std::move(failureReporter))
    , m_Owner(std::move(owner))
{
    if (!m_FailureReporter)
        throw Platform::ArgumentNullError(QStringLiteral("failureReporter"));
}

QCoro::Task<void> DialogPresetSaveErrorNotifier::NotifySaveFailureAsync(QString message)
{
    // The owner function and the dialog deal with widgets, which belong to the GUI thread, so the
    // switch precedes both. The message is held by value and survives the suspension.
    co_await Platform::Async::ResumeOn{QCoreApplication::instance()->thread()};
    QObject *owner = m_Owner ? m_Owner() : nullptr;
    auto reporting = m_FailureReporter->ReportMessageAsync(
        std::move(message), QStringLiteral("saving the preset"), owner, nullptr);
    co_await std::move(reporting);
}

} // namespace Qv::Dialogs::Core
