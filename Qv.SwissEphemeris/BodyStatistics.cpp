#include "BodyStatistics.h"

#include <Qv.Platform/NanEquality.h>

namespace Qv::SwissEphemeris {

BodyStatistics::BodyStatistics(std::int32_t nbr, const QString &name, const QString &shortName,
                               BodyType type, bool goesRetrograde, double maxAbsDegPerDay,
                               double speedCyclePeriod, double zodiacCyclePeriod,
                               BodyPlaneValues maxLatitudeRange, BodyPlaneValues minLatitude,
                               BodyPlaneValues maxLatitude, BodyPlaneValues minSpeed,
                               BodyPlaneValues maxSpeed, double motionMargin, double minDistance,
                               double maxDistance, std::int32_t aspectRank)
    : m_Nbr(nbr)
    , m_Name(name)
    , m_ShortName(shortName)
    , m_Type(type)
    , m_GoesRetrograde(goesRetrograde)
    , m_MaxAbsDegPerDay(maxAbsDegPerDay)
    , m_SpeedCyclePeriod(speedCyclePeriod)
    , m_ZodiacCyclePeriod(zodiacCyclePeriod)
    , m_MaxLatitudeRange(maxLatitudeRange)
    , m_MinLatitude(minLatitude)
    , m_MaxLatitude(maxLatitude)
    , m_MinSpeed(minSpeed)
    , m_MaxSpeed(maxSpeed)
    , m_MotionMargin(motionMargin)
    , m_MinDistance(minDistance)
    , m_MaxDistance(maxDistance)
    , m_AspectRank(aspectRank)
{ }

bool operator==(const BodyStatistics &a, const BodyStatistics &b)
{
    using Platform::SameDouble;
    return a.m_Nbr == b.m_Nbr && a.m_Name == b.m_Name && a.m_ShortName == b.m_ShortName
           && a.m_Type == b.m_Type && a.m_GoesRetrograde == b.m_GoesRetrograde
           && SameDouble(a.m_MaxAbsDegPerDay, b.m_MaxAbsDegPerDay)
           && SameDouble(a.m_SpeedCyclePeriod, b.m_SpeedCyclePeriod)
           && SameDouble(a.m_ZodiacCyclePeriod, b.m_ZodiacCyclePeriod)
           && a.m_MaxLatitudeRange == b.m_MaxLatitudeRange && a.m_MinLatitude == b.m_MinLatitude
           && a.m_MaxLatitude == b.m_MaxLatitude && a.m_MinSpeed == b.m_MinSpeed
           && a.m_MaxSpeed == b.m_MaxSpeed && SameDouble(a.m_MotionMargin, b.m_MotionMargin)
           && SameDouble(a.m_MinDistance, b.m_MinDistance)
           && SameDouble(a.m_MaxDistance, b.m_MaxDistance) && a.m_AspectRank == b.m_AspectRank;
}

} // namespace Qv::SwissEphemeris
