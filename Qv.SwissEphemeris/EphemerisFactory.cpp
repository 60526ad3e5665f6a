/*
 * Creates a new ephemeris from the three settings and gives the caller sole ownership of it.
 */
#include "EphemerisFactory.h"

namespace Qv::SwissEphemeris {

std::unique_ptr<Ephemeris> EphemerisFactory::Build(ZodiacSystem zodiac, CoordinateOrigin origin,
                                                   ReferencePlane plane)
{
    return std::make_unique<Ephemeris>(zodiac, origin, plane);
}

} // namespace Qv::SwissEphemeris
