#include "LocationsSerializationContext.h"

namespace Qv::AppServices::SwissEph::ReferenceData {

namespace Json = Platform::Json;
using SwissEphemeris::Location;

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
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json::Value &element = value[i];
            locations.push_back(element.is_null() ? nullptr
                                                  : ReadLocation(element, Json::Index("$", i)));
        }
        return locations;
    };
    contract.Options.Indented = false;
    return contract;
}

void LocationsSerializationContext::WriteLocation(Json::JsonWriter &writer,
                                                  const Location &location)
{
    writer.BeginObject();
    writer.Name("Name");
    writer.NullableString(location.Name());
    writer.Name("TimeZoneId");
    writer.NullableString(location.TimeZoneId());
    writer.Member("Latitude", location.Latitude());
    writer.Member("Longitude", location.Longitude());
    writer.Member("Height", location.Height());
    writer.EndObject();
}

std::shared_ptr<Location> LocationsSerializationContext::ReadLocation(const Json::Value &value,
                                                                      std::string_view path)
{
    Json::RequireObject(value, path);
    const auto text = [&](const char *name) {
        const Json::Value *member = Json::FindMember(value, name);
        return member
                   ? Json::ReadNullableString(*member, Json::Member(path, name)).value_or(QString())
                   : QString();
    };
    const auto number = [&](const char *name) {
        const Json::Value *member = Json::FindMember(value, name);
        return member ? Json::ReadDouble(*member, Json::Member(path, name)) : 0.0;
    };
    return std::make_shared<Location>(text("Name"), text("TimeZoneId"), number("Latitude"),
                                      number("Longitude"), number("Height"));
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
