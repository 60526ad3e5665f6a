#pragma once

#include "SelectableBodiesManager.h"

#include <Qv.AppServices.Core/Presets/PresetCommandManagerBase.h>
#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>

#include <functional>

namespace Qv::Controls::SwissEph::ViewModels {

// Captures the ticked bodies of one body list into presets of its category and applies presets
// back, with the Sun and the Earth standing in for each other.
class SelectableBodiesPresetCommandManager final :
    public AppServices::Core::Presets::PresetCommandManagerBase<
        AppServices::SwissEph::Presets::SelectableBodiesPreset>
{
public:
    using Preset = AppServices::SwissEph::Presets::SelectableBodiesPreset;
    using Category = AppServices::SwissEph::Presets::BodyListCategory;

    // The items must outlive the manager.
    SelectableBodiesPresetCommandManager(
        std::shared_ptr<Contracts::IPresetManager<Preset>> presetManager,
        std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
        std::function<bool()> isLocked, const SelectableBodyList &items, Category category);

    bool IsLocked() const override;
    std::optional<std::int32_t> DefaultCategoryId() const override;
    // The ticked numbers in ascending order, in the list's category, not the default.
    PresetPtr CapturePreset(const QString &name) override;
    PresetPtr CaptureReplacementPreset(const Preset &existing) override;
    // Ticks exactly the offered bodies the preset names (or their stand-ins).
    void ApplyPreset(const Preset &preset) override;

private:
    std::vector<std::int32_t> SortedSelectedNumbers() const;

    std::function<bool()> m_IsLocked;
    const SelectableBodyList &m_Items;
    Category m_Category;
};

} // namespace Qv::Controls::SwissEph::ViewModels
