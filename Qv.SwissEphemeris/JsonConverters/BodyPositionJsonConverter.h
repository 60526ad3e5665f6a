#pragma once

#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/BodyPosition.h>

#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of a BodyPosition: {"BodyNbr", "Longitude", "Latitude", "Distance",
// "LongitudeSpeed", "LatitudeSpeed", "DistanceSpeed"}. Reading matches names exactly, skips
// other members however deep, gives 0 for missing ones and leaves the motion to the speed.
class BodyPositionJsonConverter final
{
public:
    BodyPositionJsonConverter() = delete;

    static Platform::Json::Value Write(const BodyPosition &position);
    // A value that is not the number its member needs raises FormatError.
    static BodyPosition Read(const Platform::Json::Value &value, std::string_view path = "$");
    // Reads one object from text, token by token: input that ends inside the value of a member
    // it skips raises JsonError "The unknown BodyPosition member "<name>" has an incomplete
    // value."; other malformed input raises JsonError too.
    static BodyPosition Parse(std::string_view utf8);
};

} // namespace Qv::SwissEphemeris::JsonConverters
