#pragma once

#include "CoordinateOrigin.h"
#include "EphemerisBodies.h"

#include <memory>

namespace Qv::SwissEphemeris {

// A new body set for an origin.
class EphemerisBodiesFactory final
{
public:
    EphemerisBodiesFactory() = delete;

    // Heliocentric gives the heliocentric set; every other value the geocentric one.
    static std::shared_ptr<EphemerisBodies> Build(CoordinateOrigin origin);
};

} // namespace Qv::SwissEphemeris
