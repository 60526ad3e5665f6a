#pragma once

#include "Ephemeris.h"

#include <memory>

namespace Qv::SwissEphemeris {

// Builds the ephemeris of one zodiac, origin and plane.
class EphemerisFactory final
{
public:
    EphemerisFactory() = delete;

    static std::unique_ptr<Ephemeris> Build(ZodiacSystem zodiac, CoordinateOrigin origin,
                                            ReferencePlane plane);
};

} // namespace Qv::SwissEphemeris
