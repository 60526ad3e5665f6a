// libFuzzer target: reading preset files of every kind from arbitrary bytes. Every failure must be
// one of the program's own exceptions; whatever reads must write back to text that reads again
// and writes the same text. Anything else, or a sanitizer report, is a finding.
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Qv::AppServices::SwissEph::Presets;
using Qv::TestSupport::RequireRewritesAlike;
namespace Json = Qv::Platform::Json;

namespace {

template<typename T>
void RoundTrip(const Json::Value &value)
{
    QByteArray written;
    try {
        written
            = SharedPresetSerialization::Serialize(SharedPresetSerialization::ReadList<T>(value));
    } catch (const Qv::Platform::Exception &) {
        return;
    }
    RequireRewritesAlike(written, [](const QByteArray &text) {
        return SharedPresetSerialization::Serialize(
            SharedPresetSerialization::ReadList<T>(Json::Parse(text)));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Json::Value value;
    try {
        value = Json::Parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const Qv::Platform::Exception &) {
        return 0;
    }
    RoundTrip<EphemerisPreset>(value);
    RoundTrip<SelectableBodiesPreset>(value);
    RoundTrip<ChartAspectsPreset>(value);
    return 0;
}
