#pragma once

#include <Qv.AppServices.Core/Presets/IPresetSaveErrorNotifier.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>

#include <functional>
#include <memory>

namespace Qv::Dialogs::Core {

// Tells the user that presets could not be saved: a Warning "Saving the preset failed: ..." and
// the "Error" dialog over the owner window. May be called from any thread: the work then moves
// to the UI thread, and the task completes there once the dialog has closed.
class DialogPresetSaveErrorNotifier final :
    public AppServices::Core::Presets::IPresetSaveErrorNotifier
{
public:
    using OwnerFunction = std::function<QObject *()>;

    DialogPresetSaveErrorNotifier(
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
        OwnerFunction owner);

    QCoro::Task<void> NotifySaveFailureAsync(QString message) override;

private:
    std::shared_ptr<DialogServices::IOperationFailureReporter> m_FailureReporter;
    OwnerFunction m_Owner;
};

} // namespace Qv::Dialogs::Core
