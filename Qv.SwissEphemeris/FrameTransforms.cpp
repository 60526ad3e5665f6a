#include "FrameTransforms.h"

#include "ZodiacMath.h"

#include <cmath>

namespace Qv::SwissEphemeris {

namespace {
constexpr double D2R = ZodiacMath::DegreesToRadians;
constexpr double R2D = ZodiacMath::RadiansToDegrees;
} // namespace

double FrameTransforms::EclipticToRightAscension(double longitude, double obliquity)
{
    const double l = longitude * D2R;
    const double e = obliquity * D2R;
    double alpha = std::atan2(std::sin(l) * std::cos(e), std::cos(l)) * R2D;
    if (alpha < 0)
        alpha += 360.0;
    return alpha;
}

double FrameTransforms::EclipticRateToRightAscensionRate(double longitude, double obliquity,
                                                         double longitudeRate)
{
    const double l = longitude * D2R;
    const double e = obliquity * D2R;
    const double cosL = std::cos(l);
    const double cosE = std::cos(e);
    const double sinL = std::sin(l);
    return cosE * longitudeRate / (cosL * cosL + cosE * cosE * sinL * sinL);
}

double FrameTransforms::EclipticRateToDeclinationRate(double longitude, double obliquity,
                                                      double longitudeRate)
{
    const double l = longitude * D2R;
    const double e = obliquity * D2R;
    const double delta = std::asin(std::sin(l) * std::sin(e));
    return std::cos(l) * std::sin(e) * longitudeRate / std::cos(delta);
}

} // namespace Qv::SwissEphemeris
