/*
 * Wraps angles, measures great-circle separation and finds signed shortest arcs, with plain
 * stateless functions.
 */
#include "ZodiacMath.h"

#include <algorithm>
#include <cmath>

namespace Qv::SwissEphemeris {

double ZodiacMath::Norm360(double x)
{
    double r = std::fmod(x, 360.0);
    if (r < 0)
        r += 360.0;
    // A tiny negative such as -1e-20 rounds to exactly 360 after the addition, hence this test.
    if (r == 360.0 || r == 0.0)
        return 0.0;
    return r;
}

double ZodiacMath::AngularDistance(double lon1, double lat1, double lon2, double lat2)
{
    const double phi1 = lat1 * DegreesToRadians;
    const double phi2 = lat2 * DegreesToRadians;
    const double dPhi = (lat2 - lat1) * DegreesToRadians;
    const double dLambda = (lon2 - lon1) * DegreesToRadians;
    const double sinPhi = std::sin(dPhi / 2);
    const double sinLambda = std::sin(dLambda / 2);
    const double h = sinPhi * sinPhi + std::cos(phi1) * std::cos(phi2) * sinLambda * sinLambda;
    // Rounding can lift the root just above 1 for opposite points, where asin gives NaN.
    return 2 * std::asin(std::min(1.0, std::sqrt(h))) * RadiansToDegrees;
}

double ZodiacMath::Travel(double from, double to)
{
    const double d = to - from;
    // From 10 to 350, 340 becomes -20.
    if (d > 180)
        return d - 360;
    if (d < -180)
        return d + 360;
    return d;
}

} // namespace Qv::SwissEphemeris
