#pragma once

#include "BodyPlaneValues.h"
#include "BodyType.h"

#include <QString>

#include <cstdint>

namespace Qv::SwissEphemeris {

// One catalog row: a body's identity and its fixed statistical extremes for one origin.
class BodyStatistics final
{
public:
    BodyStatistics(std::int32_t nbr, const QString &name, const QString &shortName, BodyType type,
                   bool goesRetrograde, double maxAbsDegPerDay, double speedCyclePeriod,
                   double zodiacCyclePeriod, BodyPlaneValues maxLatitudeRange,
                   BodyPlaneValues minLatitude, BodyPlaneValues maxLatitude,
                   BodyPlaneValues minSpeed, BodyPlaneValues maxSpeed, double motionMargin,
                   double minDistance, double maxDistance, std::int32_t aspectRank);

    std::int32_t Nbr() const { return m_Nbr; }
    const QString &Name() const { return m_Name; }
    const QString &ShortName() const { return m_ShortName; }
    BodyType Type() const { return m_Type; }
    bool GoesRetrograde() const { return m_GoesRetrograde; }
    double MaxAbsDegPerDay() const { return m_MaxAbsDegPerDay; }
    double SpeedCyclePeriod() const { return m_SpeedCyclePeriod; }
    double ZodiacCyclePeriod() const { return m_ZodiacCyclePeriod; }
    BodyPlaneValues MaxLatitudeRange() const { return m_MaxLatitudeRange; }
    BodyPlaneValues MinLatitude() const { return m_MinLatitude; }
    BodyPlaneValues MaxLatitude() const { return m_MaxLatitude; }
    BodyPlaneValues MinSpeed() const { return m_MinSpeed; }
    BodyPlaneValues MaxSpeed() const { return m_MaxSpeed; }
    double MotionMargin() const { return m_MotionMargin; }
    double MinDistance() const { return m_MinDistance; }
    double MaxDistance() const { return m_MaxDistance; }
    std::int32_t AspectRank() const { return m_AspectRank; }

    // All members equal, NaN equal to NaN.
    friend bool operator==(const BodyStatistics &a, const BodyStatistics &b);

private:
    std::int32_t m_Nbr;
    QString m_Name;
    QString m_ShortName;
    BodyType m_Type;
    bool m_GoesRetrograde;
    double m_MaxAbsDegPerDay;
    double m_SpeedCyclePeriod;
    double m_ZodiacCyclePeriod;
    BodyPlaneValues m_MaxLatitudeRange;
    BodyPlaneValues m_MinLatitude;
    BodyPlaneValues m_MaxLatitude;
    BodyPlaneValues m_MinSpeed;
    BodyPlaneValues m_MaxSpeed;
    double m_MotionMargin;
    double m_MinDistance;
    double m_MaxDistance;
    std::int32_t m_AspectRank;
};

} // namespace Qv::SwissEphemeris
