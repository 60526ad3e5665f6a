#pragma once

namespace Qv::SwissEphemeris {

// Angle arithmetic in degrees.
class ZodiacMath final
{
public:
    ZodiacMath() = delete;

    // Angles change units by multiplying with one of these.
    static constexpr double DegreesToRadians = 0.017453292519943295;
    static constexpr double RadiansToDegrees = 57.29577951308232;

    // The angle within [0, 360); -0, 360 and values that wrap onto them give +0. NaN stays NaN.
    static double Norm360(double x);
    // Great-circle distance (haversine) between two points given by longitude and latitude.
    static double AngularDistance(double lon1, double lat1, double lon2, double lat2);
    // The signed shortest way from one longitude to another (inputs within 0-360).
    static double Travel(double from, double to);
};

} // namespace Qv::SwissEphemeris
