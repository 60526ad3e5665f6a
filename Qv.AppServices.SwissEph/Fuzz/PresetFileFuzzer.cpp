// libFuzzer target: reading preset files of every kind from arbitrary bytes. Every failure must be
// one of the program's own exceptions; whatever reads must write back to text that reads again
// and writes the same text. The file read as the store reads it (as its bytes arrive, a few at a
// time, within what its size may make the program keep) must give what the whole text gives,
// unless it asks for more than that. Anything else, or a sanitizer report, is a finding.
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/ChunkedFileReader.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

using namespace Qv::AppServices::SwissEph::Presets;
using Qv::TestSupport::FuzzFinding;
using Qv::TestSupport::RequireRewritesAlike;
namespace Json = Qv::Platform::Json;

namespace {

template<typename T>
std::optional<QByteArray> ReadWhole(std::string_view text)
{
    try {
        return SharedPresetSerialization::Serialize(
            SharedPresetSerialization::ReadList<T>(Json::Parse(text)));
    } catch (const Qv::Platform::Exception &) {
        return std::nullopt;
    }
}

template<typename T>
void RoundTrip(std::string_view text)
{
    const std::optional<QByteArray> whole = ReadWhole<T>(text);
    std::optional<QByteArray> pulled;
    try {
        Qv::TestSupport::ChunkedFileReader file(text, 1 + text.size() % 5);
        Json::JsonPullReader reader(file);
        reader.LimitKeptToTextRead(Qv::Infrastructure::JsonFileStoreKeptAllowance);
        const auto presets = SharedPresetSerialization::ReadList<T>(reader);
        reader.ReadEnd();
        pulled = SharedPresetSerialization::Serialize(presets);
    } catch (const Qv::Platform::InvalidDataError &) {
        // More than a file of its size may make the program keep.
        pulled = whole;
    } catch (const Qv::Platform::Exception &) { }
    if (pulled != whole)
        FuzzFinding("the file read as it arrives gives other than the whole text",
                    whole.value_or("refused") + "\n----\n" + pulled.value_or("refused"));
    if (!whole)
        return;
    RequireRewritesAlike(*whole, [](const QByteArray &written) {
        return SharedPresetSerialization::Serialize(
            SharedPresetSerialization::ReadList<T>(Json::Parse(written)));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    RoundTrip<EphemerisPreset>(text);
    RoundTrip<SelectableBodiesPreset>(text);
    RoundTrip<ChartAspectsPreset>(text);
    return 0;
}
