#pragma once

#include "MotionState.h"

#include <cstdint>
#include <optional>

namespace Qv::SwissEphemeris {

// A computed position: angles in degrees (right ascension and declination in the equatorial
// plane), distance in AU, speeds per day.
class BodyPosition final
{
public:
    BodyPosition() = default;
    BodyPosition(std::int32_t bodyNbr, double longitude, double latitude, double distance,
                 double longitudeSpeed, double latitudeSpeed, double distanceSpeed,
                 std::optional<MotionState> storedMotion = std::nullopt);

    std::int32_t BodyNbr() const { return m_BodyNbr; }
    double Longitude() const { return m_Longitude; }
    double Latitude() const { return m_Latitude; }
    double Distance() const { return m_Distance; }
    double LongitudeSpeed() const { return m_LongitudeSpeed; }
    double LatitudeSpeed() const { return m_LatitudeSpeed; }
    double DistanceSpeed() const { return m_DistanceSpeed; }
    // The motion decided by the station analysis, when it ran.
    std::optional<MotionState> StoredMotion() const { return m_StoredMotion; }
    // The stored motion, else the one the longitude speed gives.
    MotionState Motion() const;

    // This position with a refined longitude speed and the motion decided for it.
    BodyPosition WithStation(double longitudeSpeed, MotionState motion) const;

    // All members equal, NaN equal to NaN.
    friend bool operator==(const BodyPosition &a, const BodyPosition &b);

private:
    std::int32_t m_BodyNbr = 0;
    double m_Longitude = 0.0;
    double m_Latitude = 0.0;
    double m_Distance = 0.0;
    double m_LongitudeSpeed = 0.0;
    double m_LatitudeSpeed = 0.0;
    double m_DistanceSpeed = 0.0;
    std::optional<MotionState> m_StoredMotion;
};

} // namespace Qv::SwissEphemeris
