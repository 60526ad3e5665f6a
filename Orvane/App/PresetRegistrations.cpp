#include "Registrations.h"

#include <Orvane/Serialization/OrvanePresetSerialization.h>
#include <Qv.AppServices.Core/Presets/PresetServiceCollectionExtensions.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>

namespace Orvane::App::Registrations {

using Qv::AppServices::Core::Presets::PresetServiceCollectionExtensions;
using namespace Qv::AppServices::SwissEph::Presets;

void AddPresets(Qv::Platform::ServiceContainer &services)
{
    // The body selections are the program's own, in its per-user folder; the ephemeris presets
    // are kept in the shared folder, in the shared form.
    PresetServiceCollectionExtensions::AddPresetManager<SelectableBodiesPreset>(
        services, QStringLiteral("SelectableBodiesPresets"),
        Orvane::JsonConverters::OrvanePresetSerialization::ListContract(), false);
    PresetServiceCollectionExtensions::AddPresetManager<EphemerisPreset>(
        services, QStringLiteral("EphemerisPresets"),
        SharedPresetSerialization::ListContract<EphemerisPreset>(), true);
}

} // namespace Orvane::App::Registrations
