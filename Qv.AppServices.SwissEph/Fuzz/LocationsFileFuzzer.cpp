// libFuzzer target: the locations file as another program may have left it. Reading may fail
// only with the program's own exceptions, and whatever reads must write back to text that reads
// again and writes the same text.
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Qv::AppServices::SwissEph::ReferenceData::LocationsSerializationContext;
    namespace Json = Qv::Platform::Json;
    const auto contract = LocationsSerializationContext::ListContract();
    QByteArray written;
    try {
        const Json::Value value
            = Json::Parse(std::string_view(reinterpret_cast<const char *>(data), size));
        if (value.is_null())
            return 0;
        written = contract.Serialize(contract.Read(value));
    } catch (const Qv::Platform::Exception &) {
        return 0;
    }
    Qv::TestSupport::RequireRewritesAlike(written, [&contract](const QByteArray &text) {
        return contract.Serialize(contract.Read(Json::Parse(text)));
    });
    return 0;
}
