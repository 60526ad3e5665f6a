#include "LocationsSerializationContext.h"

#include <Qv.SwissEphemeris/JsonConverters/LocationJsonConverter.h>

namespace Qv::AppServices::SwissEph::ReferenceData {

namespace Json = Platform::Json;
using SwissEphemeris::Location;
using SwissEphemeris::JsonConverters::LocationJsonConverter;

namespace {

// Negative zero would be written as "-0", which the JSON reader gives back as the integer 0: the
// same place, but another value key, and every later save would take it for a change made
// elsewhere.
double WithoutNegativeZero(double value)
{
    return value == 0.0 ? 0.0 : value;
}

void WriteLocation(Json::JsonWriter &writer, const Location &location)
{
    Location written(location);
    written.SetLatitude(WithoutNegativeZero(location.Latitude()));
    written.SetLongitude(WithoutNegativeZero(location.Longitude()));
    written.SetHeight(WithoutNegativeZero(location.Height()));
    writer.Write(LocationJsonConverter::Write(&written));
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
