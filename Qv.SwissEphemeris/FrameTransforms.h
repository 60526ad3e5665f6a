#pragma once

namespace Qv::SwissEphemeris {

// Ecliptic to equatorial for points on the ecliptic (latitude 0); degrees, ε the obliquity.
class FrameTransforms final
{
public:
    FrameTransforms() = delete;

    // Right ascension in [0, 360).
    static double EclipticToRightAscension(double longitude, double obliquity);
    static double EclipticRateToRightAscensionRate(double longitude, double obliquity,
                                                   double longitudeRate);
    static double EclipticRateToDeclinationRate(double longitude, double obliquity,
                                                double longitudeRate);
};

} // namespace Qv::SwissEphemeris
