// libFuzzer target: reading preset files of every kind from arbitrary bytes, and writing back what
// was read. Every failure must be one of the program's own exceptions; anything else, or a
// sanitizer report, is a finding.
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Platform/Exceptions.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Qv::AppServices::SwissEph::Presets;

namespace {

template<typename T>
void RoundTrip(const Qv::Platform::Json::Value &value)
{
    try {
        SharedPresetSerialization::Serialize(SharedPresetSerialization::ReadList<T>(value));
    } catch (const Qv::Platform::Exception &) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Qv::Platform::Json::Value value;
    try {
        value = Qv::Platform::Json::Parse(
            std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const Qv::Platform::Exception &) {
        return 0;
    }
    RoundTrip<EphemerisPreset>(value);
    RoundTrip<SelectableBodiesPreset>(value);
    RoundTrip<ChartAspectsPreset>(value);
    return 0;
}
