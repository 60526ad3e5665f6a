#pragma once

#include "PresetStates.h"

#include <Qv.Controls.Contracts/IPreset.h>

#include <QCollator>

#include <functional>
#include <memory>
#include <vector>

namespace Qv::AppServices::Core::Presets {

using AnyPresetPtr = std::shared_ptr<Controls::Contracts::IPreset>;
using AnyPresetList = std::vector<AnyPresetPtr>;
// The preset as the storage writes it, without its default flag.
using PresetContentOf = std::function<QByteArray(const Controls::Contracts::IPreset &)>;

// The list after taking in the changes others made to the stored list since the baseline (the
// state this manager last read or wrote), three-way: a preset changed here stays as it is here;
// one unchanged here takes the stored version, or goes when it was deleted there (unless it
// became the default here since); presets new in the file are added at the end. Each preset's
// IsDefault is then set to the merged default of its scope.
AnyPresetList MergeStoredChanges(const PresetStates &baseline, const AnyPresetList &presets,
                                 const AnyPresetList &stored, const PresetStates &storedStates,
                                 const PresetContentOf &contentOf);

// Orders names as the current culture does, a missing name first.
bool NameLess(const QCollator &collator, const QString &a, const QString &b);

} // namespace Qv::AppServices::Core::Presets
