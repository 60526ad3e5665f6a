#pragma once

#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/Body.h>

#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of a Body: {"Nbr", "Name", "ShortName", "BodyType"}; GoesRetrograde is derived.
class BodyJsonConverter final
{
public:
    BodyJsonConverter() = delete;

    static Platform::Json::Value Write(const Body &body);
    // Members in any order, names exact; unknown members are skipped. A body number the
    // program knows decides the type over the stored one. Failures are JsonError naming `path`.
    static Body Read(const Platform::Json::Value &value, std::string_view path = "$");
    // Reads one body from text, token by token, as Read does; input that ends inside the value
    // of a member it skips raises JsonError "The unknown Body member "<name>" has an incomplete
    // value.", other malformed input JsonError too.
    static Body Parse(std::string_view utf8);
};

} // namespace Qv::SwissEphemeris::JsonConverters
