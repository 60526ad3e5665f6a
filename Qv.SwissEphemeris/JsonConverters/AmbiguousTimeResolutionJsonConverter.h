#pragma once

#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/AmbiguousTimeResolution.h>

#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters {

// AmbiguousTimeResolution as the member's name ("Default", "Earlier", "Later"); reads a name
// (any letter case) or an integer.
class AmbiguousTimeResolutionJsonConverter final
{
public:
    AmbiguousTimeResolutionJsonConverter() = delete;

    // A value outside the enumeration is written as its number.
    static Platform::Json::Value Write(AmbiguousTimeResolution value);
    // Any other text or kind of value raises JsonError naming `path`.
    static AmbiguousTimeResolution Read(const Platform::Json::Value &value,
                                        std::string_view path = "$");
};

} // namespace Qv::SwissEphemeris::JsonConverters
