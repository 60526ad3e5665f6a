#include "OrvanePresetSerialization.h"

#include "OrvaneJsonSerializerContext.h"

#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>

namespace Orvane::JsonConverters {

using Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset;
using Qv::AppServices::SwissEph::Presets::SharedPresetSerialization;

Qv::Platform::Json::WriterOptions OrvanePresetSerialization::Options()
{
    return OrvaneJsonSerializerContext::GeneratedSerializerOptions();
}

Qv::Infrastructure::JsonContract<OrvanePresetSerialization::SelectableBodiesPresetList>
OrvanePresetSerialization::ListContract()
{
    auto contract = SharedPresetSerialization::ListContract<SelectableBodiesPreset>();
    contract.Options = Options();
    return contract;
}

} // namespace Orvane::JsonConverters
