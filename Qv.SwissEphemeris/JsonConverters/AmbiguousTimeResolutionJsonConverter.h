#pragma once

#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/AmbiguousTimeResolution.h>

#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of AmbiguousTimeResolution: the member's name; reads a name (any case) or a
// 32-bit integer.
class AmbiguousTimeResolutionJsonConverter final
{
public:
    AmbiguousTimeResolutionJsonConverter() = delete;

    // A value outside the enumeration is written as its number.
    static Platform::Json::Value Write(AmbiguousTimeResolution value);
    static AmbiguousTimeResolution Read(const Platform::Json::Value &value,
                                        std::string_view path = "$");
};

} // namespace Qv::SwissEphemeris::JsonConverters
