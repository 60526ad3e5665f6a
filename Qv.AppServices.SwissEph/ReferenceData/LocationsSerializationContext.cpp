#include "LocationsSerializationContext.h"

#include <Qv.SwissEphemeris/JsonConverters/LocationJsonConverter.h>

namespace Qv::AppServices::SwissEph::ReferenceData {

namespace Json = Platform::Json;
using SwissEphemeris::Location;
using SwissEphemeris::JsonConverters::LocationJsonConverter;

namespace {

void WriteLocation(Json::JsonWriter &writer, const Location &location)
{
    writer.Write(LocationJsonConverter::Write(&location));
}

} // namespace

Infrastructure::JsonContract<LocationsSerializationContext::LocationList>
LocationsSerializationContext::ListContract()
{
    Infrastructure::JsonContract<LocationList> contract;
    contract.Write = [](Json::JsonWriter &writer, const LocationList &locations) {
        writer.BeginArray();
        for (const auto &location : locations) {
            if (location)
                WriteLocation(writer, *location);
            else
                writer.Null();
        }
        writer.EndArray();
    };
    contract.Read = [](const Json::Value &value) {
        Json::RequireArray(value, "$");
        LocationList locations;
        locations.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            locations.push_back(LocationJsonConverter::Read(value[i], Json::Index("$", i)));
        return locations;
    };
    contract.Options.Indented = false;
    return contract;
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
