#include "SolarDisk.h"

#include "ZodiacMath.h"

#include <cmath>
#include <numbers>

namespace Qv::SwissEphemeris {

bool SolarDisk::IsDeflected(std::int32_t body)
{
    if (body == 0 || body == 1 || (body >= 10 && body <= 14) || body == 55)
        return false;
    return !(body >= 1000 && body <= 1004);
}

bool SolarDisk::Contains(double lon, double lat, double sunLon, double sunLat, double sunDistance)
{
    const double d = ZodiacMath::AngularDistance(lon, lat, sunLon, sunLat);
    return d < 90 && std::sin(d * std::numbers::pi / 180) < SunRadiusAu / sunDistance;
}

bool SolarDisk::IsClearOf(double lon, double lat, double sunLon, double sunLat, double days)
{
    return ZodiacMath::AngularDistance(lon, lat, sunLon, sunLat)
           > std::fabs(days) * 1.02 + 0.2711 + 0.01;
}

} // namespace Qv::SwissEphemeris
