// libFuzzer target: the locations file as another program may have left it. Reading may fail
// only with the program's own exceptions, and whatever reads must write back to text that reads
// to the same values. The file read as the store reads it (as its bytes arrive, a few at a time,
// within what its size may make the program keep) must give what the whole text gives, unless
// it asks for more than that.
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/ChunkedFileReader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
        std::abort();
    if (!whole || *whole == "null")
        return 0;
    const QByteArray again = contract.Serialize(contract.Read(Json::Parse(*whole)));
    if (again != *whole)
        std::abort();
    return 0;
}
