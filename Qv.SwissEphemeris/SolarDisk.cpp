#include "SolarDisk.h"

#include "Internal/BodyNumbers.h"
#include "ZodiacMath.h"

#include <cmath>

namespace Qv::SwissEphemeris {

bool SolarDisk::IsDeflected(std::int32_t body)
{
    namespace Nbr = Internal::BodyNumbers;
    if (body == Nbr::Sun || body == Nbr::Moon
        || (body >= Nbr::FirstLunarPoint && body <= Nbr::Earth) || body == Nbr::Tenet)
        return false;
    return !(body >= Nbr::Ascendant && body <= Nbr::Vertex);
}

bool SolarDisk::Contains(double lon, double lat, double sunLon, double sunLat, double sunDistance)
{
    const double d = ZodiacMath::AngularDistance(lon, lat, sunLon, sunLat);
    return d < 90 && std::sin(d * ZodiacMath::DegreesToRadians) < SunRadiusAu / sunDistance;
}

bool SolarDisk::IsClearOf(double lon, double lat, double sunLon, double sunLat, double days)
{
    return ZodiacMath::AngularDistance(lon, lat, sunLon, sunLat)
           > std::fabs(days) * 1.02 + 0.2711 + 0.01;
}

} // namespace Qv::SwissEphemeris
