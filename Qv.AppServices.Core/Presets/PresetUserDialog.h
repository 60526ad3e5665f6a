#pragma once

#include "IConfirmationPrompt.h"
#include "IPresetSaveErrorNotifier.h"

#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>

namespace Qv::AppServices::Core::Presets {

// What a preset manager says to the user, whatever its preset type: the questions before
// anything is overwritten or deleted, and the report of a save that failed.
class PresetUserDialog
{
public:
    static constexpr const char *ConfirmationTitle = "Confirmation Required";

protected:
    PresetUserDialog(std::shared_ptr<IConfirmationPrompt> prompt, Qv::Platform::Logger logger,
                     std::shared_ptr<IPresetSaveErrorNotifier> notifier);

    // True without a prompt.
    QCoro::Task<bool> RequestConfirmationAsync(QString message);
    // Logs the failure and tells the user through the notifier, when there is one.
    QCoro::Task<void> ReportSaveFailureAsync(std::exception_ptr error);
    // The refusal of a new name that no file can hold, naming the preset.
    static std::exception_ptr UnwritableNameError(const QString &name, const QString &newName);

private:
    std::shared_ptr<IConfirmationPrompt> m_Prompt;
    Qv::Platform::Logger m_Logger;
    std::shared_ptr<IPresetSaveErrorNotifier> m_Notifier;
};

} // namespace Qv::AppServices::Core::Presets
