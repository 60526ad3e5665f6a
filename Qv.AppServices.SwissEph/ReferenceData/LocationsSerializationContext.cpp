#include "LocationsSerializationContext.h"

#include <Qv.Platform/HeapBytes.h>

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
    // Element by element, charging what each keeps: a short text cannot ask for millions of
    // locations.
    contract.ReadPull = [](Json::JsonPullReader &reader, const Json::WarningSink &) {
        LocationList locations;
        Json::ForEachElementValue(reader, [&](const Json::Value &element, const std::string &path) {
            auto location = element.is_null() ? nullptr : ReadLocation(element, path);
            reader.Charge(KeptBytesOf(location.get()));
            Json::AppendCharged(reader, locations, std::move(location));
        });
        return locations;
    };
    contract.Options.Indented = false;
    return contract;
}

std::size_t LocationsSerializationContext::KeptBytesOf(const Location *location)
{
    if (!location)
        return 0;
    return Platform::HeapBytes::SharedObject<Location>() + Platform::HeapBytes::Of(location->Name())
           + Platform::HeapBytes::Of(location->TimeZoneId());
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
