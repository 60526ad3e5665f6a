// libFuzzer target: the locations file as another program may have left it. Reading may fail
// only with the program's own exceptions, and whatever reads must write back to text that reads
// again and writes the same text. The file read as the store reads it (as its bytes arrive, a few
// at a time, within what its size may make the program keep) must give what the whole text
// gives, unless it asks for more than that.
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/ChunkedFileReader.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Qv::AppServices::SwissEph::ReferenceData::LocationsSerializationContext;
    namespace Json = Qv::Platform::Json;
    const auto contract = LocationsSerializationContext::ListContract();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::optional<QByteArray> whole;
    try {
        const Json::Value value = Json::Parse(text);
        whole = value.is_null() ? QByteArray("null") : contract.Serialize(contract.Read(value));
    } catch (const Qv::Platform::Exception &) { }
    std::optional<QByteArray> pulled;
    try {
        Qv::TestSupport::ChunkedFileReader file(text, 1 + size % 5);
        Json::JsonPullReader reader(file);
        reader.LimitKeptToTextRead(Qv::Infrastructure::JsonFileStoreKeptAllowance);
        if (reader.TryReadNull()) {
            reader.ReadEnd();
            pulled = "null";
        } else {
            const auto locations = contract.ReadFrom(reader, {});
            reader.ReadEnd();
            pulled = contract.Serialize(locations);
        }
    } catch (const Qv::Platform::InvalidDataError &) {
        // More than a file of its size may make the program keep.
        pulled = whole;
    } catch (const Qv::Platform::Exception &) { }
    if (pulled != whole)
        Qv::TestSupport::FuzzFinding("the file read as it arrives gives other than the whole text",
                                     whole.value_or("refused") + "\n----\n"
                                         + pulled.value_or("refused"));
    if (!whole || *whole == "null")
        return 0;
    Qv::TestSupport::RequireRewritesAlike(*whole, [&contract](const QByteArray &written) {
        return contract.Serialize(contract.Read(Json::Parse(written)));
    });
    return 0;
}
