// libFuzzer target: the locations file as another program may have left it. Reading may fail
// only with the program's own exceptions, and whatever reads must write back to text that reads
// to the same values.
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Platform/Exceptions.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Qv::AppServices::SwissEph::ReferenceData::LocationsSerializationContext;
    namespace Json = Qv::Platform::Json;
    const auto contract = LocationsSerializationContext::ListContract();
    try {
        const Json::Value value
            = Json::Parse(std::string_view(reinterpret_cast<const char *>(data), size));
        if (value.is_null())
            return 0;
        const QByteArray written = contract.Serialize(contract.Read(value));
        if (contract.Serialize(contract.Read(Json::Parse(written))) != written)
            std::abort();
    } catch (const Qv::Platform::Exception &) { }
    return 0;
}
