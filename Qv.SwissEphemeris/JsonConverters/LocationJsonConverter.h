#pragma once

#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/Location.h>

#include <memory>
#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of a Location: {"Name", "TimeZoneId", "Latitude", "Longitude", "Height"}, a
// missing location as null.
class LocationJsonConverter final
{
public:
    LocationJsonConverter() = delete;

    static Platform::Json::Value Write(const Location *location);
    // Members in any order, names exact, unknown ones skipped; a missing member gives null text
    // or 0. Null reads as no location. Failures are JsonError naming `path`.
    static std::shared_ptr<Location> Read(const Platform::Json::Value &value,
                                          std::string_view path = "$");
};

} // namespace Qv::SwissEphemeris::JsonConverters
