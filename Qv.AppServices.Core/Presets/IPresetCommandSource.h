#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace Qv::AppServices::Core::Presets {

// The execute and availability operations behind the seven preset commands.
template<typename TPreset>
class IPresetCommandSource
{
public:
    using PresetPtr = std::shared_ptr<TPreset>;

    virtual ~IPresetCommandSource() = default;
    virtual bool CanExecuteNewPresetCmd() const = 0;
    virtual QCoro::Task<void> ExecuteNewPresetCmd() = 0;
    virtual bool CanExecuteClearDefaultPresetCmd() const = 0;
    virtual QCoro::Task<void> ExecuteClearDefaultPresetCmd() = 0;
    virtual bool CanExecuteApplyPresetCmd(const PresetPtr &preset) const = 0;
    virtual void ExecuteApplyPresetCmd(PresetPtr preset) = 0;
    virtual bool CanExecuteSetDefaultPresetCmd(const PresetPtr &preset) const = 0;
    virtual QCoro::Task<void> ExecuteSetDefaultPresetCmd(PresetPtr preset) = 0;
    virtual bool CanExecuteRenamePresetCmd(const PresetPtr &preset) const = 0;
    virtual QCoro::Task<void> ExecuteRenamePresetCmd(PresetPtr preset) = 0;
    virtual bool CanExecuteReplacePresetCmd(const PresetPtr &preset) const = 0;
    virtual QCoro::Task<void> ExecuteReplacePresetCmd(PresetPtr preset) = 0;
    virtual bool CanExecuteDeletePresetCmd(const PresetPtr &preset) const = 0;
    virtual QCoro::Task<void> ExecuteDeletePresetCmd(PresetPtr preset) = 0;
};

} // namespace Qv::AppServices::Core::Presets
