#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace Qv::AppServices::Core::Presets {

// Tells the user that presets could not be saved; may be called from any thread.
class IPresetSaveErrorNotifier
{
public:
    virtual ~IPresetSaveErrorNotifier() = default;
    virtual QCoro::Task<void> NotifySaveFailureAsync(QString message) = 0;
};

} // namespace Qv::AppServices::Core::Presets
