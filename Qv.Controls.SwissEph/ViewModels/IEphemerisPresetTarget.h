#pragma once

#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// The ephemeris settings an ephemeris preset captures and applies.
class IEphemerisPresetTarget
{
public:
    virtual ~IEphemerisPresetTarget() = default;
    virtual std::shared_ptr<SwissEphemeris::Location> Location() const = 0;
    virtual SwissEphemeris::ZodiacSystem ZodiacSystem() const = 0;
    virtual SwissEphemeris::CoordinateOrigin CoordinateOrigin() const = 0;
    virtual SwissEphemeris::ReferencePlane ReferencePlane() const = 0;
    // Takes the preset's location, zodiac, origin and plane, each as far as it is offered.
    virtual void ApplyEphemerisPreset(const AppServices::SwissEph::Presets::EphemerisPreset &preset)
        = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
