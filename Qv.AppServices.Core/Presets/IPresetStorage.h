#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace Qv::AppServices::Core::Presets {

// Where a preset manager keeps its list.
template<typename T>
class IPresetStorage
{
public:
    using PresetList = std::vector<std::shared_ptr<T>>;

    virtual ~IPresetStorage() = default;
    virtual QCoro::Task<void> SaveAsync(PresetList presets) = 0;
    // The stored list (null entries included), or an empty list when there is none.
    virtual QCoro::Task<PresetList> LoadAsync() = 0;
    // The stored list, or nothing when the file is missing, empty or unusable.
    virtual QCoro::Task<std::optional<PresetList>> ReadCurrentAsync() = 0;
    // The preset as it would be stored, without its default flag, compact: two presets have the
    // same content exactly when these bytes are equal.
    virtual QByteArray ContentOf(const T &preset) = 0;
};

} // namespace Qv::AppServices::Core::Presets
