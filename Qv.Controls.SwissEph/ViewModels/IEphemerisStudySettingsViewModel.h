#pragma once

#include "ILockable.h"
#include "IStudySettingsFields.h"

#include <Qv.AppServices.Core/Presets/PresetCommandSet.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.Controls.Contracts/IPresetManager.h>

#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// The settings of an ephemeris study as the settings and date-range panels bind them: the
// settings fields, the lock, the study's location and its ephemeris presets.
class IEphemerisStudySettingsViewModel :
    public virtual IStudySettingsFields,
    public virtual ILockable
{
public:
    using EphemerisPreset = AppServices::SwissEph::Presets::EphemerisPreset;

    static constexpr Platform::PropertyName LocationProperty{u"Location"};

    virtual LocationPtr Location() const = 0;
    virtual const std::shared_ptr<Contracts::IPresetManager<EphemerisPreset>> &
    EphemerisPresetManager() const = 0;
    virtual AppServices::Core::Presets::PresetCommandSet<EphemerisPreset> *
    EphemerisPresetCommands() const = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
