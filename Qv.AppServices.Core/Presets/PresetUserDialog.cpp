#include "PresetUserDialog.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::AppServices::Core::Presets {

PresetUserDialog::PresetUserDialog(std::shared_ptr<IConfirmationPrompt> prompt,
                                   Qv::Platform::Logger logger,
                                   std::shared_ptr<IPresetSaveErrorNotifier> notifier)
    : m_Prompt(std::move(prompt))
    , m_Logger(std::move(logger))
    , m_Notifier(std::move(notifier))
{ }

QCoro::Task<bool> PresetUserDialog::RequestConfirmationAsync(QString message)
{
    if (!m_Prompt)
        co_return true;
    auto asking
        = m_Prompt->ConfirmAsync(QString::fromLatin1(ConfirmationTitle), std::move(message));
    co_return co_await std::move(asking);
}

QCoro::Task<void> PresetUserDialog::ReportSaveFailureAsync(std::exception_ptr error)
{
    m_Logger.LogError(QStringLiteral("The preset collection could not be saved"), error);
    if (!m_Notifier)
        co_return;
    auto notifying = m_Notifier->NotifySaveFailureAsync(
        QStringLiteral("The preset changes could not be saved: ") + Qv::Platform::MessageOf(error));
    co_await std::move(notifying);
}

std::exception_ptr PresetUserDialog::UnwritableNameError(const QString &name,
                                                         const QString &newName)
{
    return std::make_exception_ptr(Qv::Platform::ArgumentError(
        QStringLiteral("The preset '%1' cannot be renamed to '%2': the name holds a broken "
                       "character.")
            .arg(name, newName),
        QStringLiteral("newName")));
}

} // namespace Qv::AppServices::Core::Presets
