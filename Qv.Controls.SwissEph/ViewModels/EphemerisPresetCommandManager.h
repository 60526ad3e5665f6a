#pragma once

#include "IEphemerisPresetTarget.h"

#include <Qv.AppServices.Core/Presets/PresetCommandManagerBase.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>

namespace Qv::Controls::SwissEph::ViewModels {

// Captures a study's ephemeris settings into presets and applies presets back to it. Every
// command is unavailable while the study is locked.
class EphemerisPresetCommandManager final :
    public AppServices::Core::Presets::PresetCommandManagerBase<
        AppServices::SwissEph::Presets::EphemerisPreset>
{
public:
    using Preset = AppServices::SwissEph::Presets::EphemerisPreset;

    // The target must outlive the manager.
    EphemerisPresetCommandManager(
        std::shared_ptr<Contracts::IPresetManager<Preset>> presetManager,
        std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
        IEphemerisPresetTarget &target);

    // The target's lock (a target that cannot be locked never is).
    bool IsLocked() const override;
    // The target's location, zodiac, origin and plane under that name, not the default.
    PresetPtr CapturePreset(const QString &name) override;
    void ApplyPreset(const Preset &preset) override;

private:
    IEphemerisPresetTarget &m_Target;
};

} // namespace Qv::Controls::SwissEph::ViewModels
