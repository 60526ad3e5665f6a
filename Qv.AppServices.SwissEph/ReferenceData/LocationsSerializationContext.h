#pragma once

#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.SwissEphemeris/Location.h>

#include <memory>
#include <string_view>
#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData {

// The JSON form of the locations file: a compact array of objects with the members Name,
// TimeZoneId (each a string or null), Latitude, Longitude and Height (numbers), in that order.
class LocationsSerializationContext final
{
public:
    using LocationList = std::vector<std::shared_ptr<SwissEphemeris::Location>>;

    LocationsSerializationContext() = delete;

    // Compact, no line breaks. A null element of the array reads as a null pointer.
    static Infrastructure::JsonContract<LocationList> ListContract();

    static void WriteLocation(Platform::Json::JsonWriter &writer,
                              const SwissEphemeris::Location &location);
    // Names match exactly; a missing member gives null text or 0, others are ignored. A member
    // of the wrong kind is a JsonError naming its path.
    static std::shared_ptr<SwissEphemeris::Location>
    ReadLocation(const Platform::Json::Value &value, std::string_view path);
    // What a location keeps on the heap; none for a null one.
    static std::size_t KeptBytesOf(const SwissEphemeris::Location *location);
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
