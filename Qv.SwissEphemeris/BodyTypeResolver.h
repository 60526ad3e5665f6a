#pragma once

#include "BodyType.h"

#include <cstdint>

namespace Qv::SwissEphemeris {

// The class and retrograde capability that follow from a body number.
class BodyTypeResolver final
{
public:
    BodyTypeResolver() = delete;

    // The type of a known body number; `fallback` for any other number.
    static BodyType Resolve(std::int32_t bodyNbr, BodyType fallback);
    static bool GoesRetrograde(std::int32_t bodyNbr);
};

} // namespace Qv::SwissEphemeris
