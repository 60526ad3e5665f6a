/*
 * Picks the body set by origin, building a new one each time over the shared static catalogs.
 */
#include "EphemerisBodiesFactory.h"

namespace Qv::SwissEphemeris {

std::shared_ptr<EphemerisBodies> EphemerisBodiesFactory::Build(CoordinateOrigin origin)
{
    if (origin == CoordinateOrigin::Heliocentric)
        return std::make_shared<HelioEphemerisBodies>();
    return std::make_shared<GeoEphemerisBodies>();
}

} // namespace Qv::SwissEphemeris
