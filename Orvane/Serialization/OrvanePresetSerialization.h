#pragma once

#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>
#include <Qv.Infrastructure/JsonContract.h>

#include <memory>
#include <vector>

namespace Orvane::JsonConverters {

// The writer options and file contract of the body-selection presets ("SelectableBodiesPresets"):
// the context's own options (indented, CR LF, no "$type") over the one preset shape the program
// shares with its sibling applications.
class OrvanePresetSerialization final
{
public:
    using SelectableBodiesPresetList
        = std::vector<std::shared_ptr<Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset>>;

    OrvanePresetSerialization() = delete;

    static Qv::Platform::Json::WriterOptions Options();
    // For the preset storage: an array of presets; a null element reads as no preset.
    static Qv::Infrastructure::JsonContract<SelectableBodiesPresetList> ListContract();
};

} // namespace Orvane::JsonConverters
