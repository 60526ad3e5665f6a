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
    const double reach = std::fabs(days) * 1.02 + 0.2711 + 0.01;
    // Asked for every body at every step, and mostly far from the Sun: a test without
    // trigonometry first. With both latitudes within 30°, the haversine of the distance is at
    // least 0.75 × the haversine of the longitude gap Δ, and so the distance is more than
    // Δ / 1.82; a gap of twice the reach is clear of it with room for rounding.
    if (std::fabs(lat) <= 30 && std::fabs(sunLat) <= 30
        && std::fabs(std::remainder(lon - sunLon, 360.0)) > 2 * reach)
        return true;
    return ZodiacMath::AngularDistance(lon, lat, sunLon, sunLat) > reach;
}

} // namespace Qv::SwissEphemeris
