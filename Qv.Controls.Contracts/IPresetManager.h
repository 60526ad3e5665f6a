#pragma once

#include <Qv.Platform/ObservableList.h>

#include <QCoro/QCoroTask>

#include <QString>

#include <cstdint>
#include <memory>

namespace Qv::Controls::Contracts {

// One saved list of presets of one type: its operations ask before they overwrite or delete
// and save the whole list after every change.
template<typename T>
class IPresetManager
{
public:
    using PresetPtr = std::shared_ptr<T>;

    virtual ~IPresetManager() = default;

    virtual Qv::Platform::ObservableList<PresetPtr> &Presets() = 0;
    virtual QCoro::Task<void> AddPresetAsync(PresetPtr preset) = 0;
    virtual QCoro::Task<void> SetDefaultPreset(PresetPtr preset) = 0;
    // Clears the default of every preset.
    virtual QCoro::Task<void> ClearDefaultPreset() = 0;
    // Clears the default of the categorized presets of that category.
    virtual QCoro::Task<void> ClearDefaultPreset(std::int32_t categoryId) = 0;
    virtual PresetPtr GetDefaultPreset() = 0;
    virtual PresetPtr GetDefaultPreset(std::int32_t categoryId) = 0;
    virtual QCoro::Task<void> DeletePresetAsync(PresetPtr preset) = 0;
    virtual QCoro::Task<void> RenamePreset(QString newName, PresetPtr preset) = 0;
    virtual QCoro::Task<void> ReplacePreset(PresetPtr replacement) = 0;
    virtual QCoro::Task<void> LoadAsync() = 0;
};

} // namespace Qv::Controls::Contracts
