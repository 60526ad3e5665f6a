#include "BodyPosition.h"

#include "Format.h"

#include <Qv.Platform/NanEquality.h>

namespace Qv::SwissEphemeris {

BodyPosition::BodyPosition(std::int32_t bodyNbr, double longitude, double latitude, double distance,
                           double longitudeSpeed, double latitudeSpeed, double distanceSpeed,
                           std::optional<MotionState> storedMotion)
    : m_BodyNbr(bodyNbr)
    , m_Longitude(longitude)
    , m_Latitude(latitude)
    , m_Distance(distance)
    , m_LongitudeSpeed(longitudeSpeed)
    , m_LatitudeSpeed(latitudeSpeed)
    , m_DistanceSpeed(distanceSpeed)
    , m_StoredMotion(storedMotion)
{ }

MotionState BodyPosition::Motion() const
{
    return m_StoredMotion ? *m_StoredMotion : Format::ClassifyMotion(m_LongitudeSpeed);
}

BodyPosition BodyPosition::WithStation(double longitudeSpeed, MotionState motion) const
{
    BodyPosition result = *this;
    result.m_LongitudeSpeed = longitudeSpeed;
    result.m_StoredMotion = motion;
    return result;
}

bool operator==(const BodyPosition &a, const BodyPosition &b)
{
    using Platform::SameDouble;
    return a.m_BodyNbr == b.m_BodyNbr && SameDouble(a.m_Longitude, b.m_Longitude)
           && SameDouble(a.m_Latitude, b.m_Latitude) && SameDouble(a.m_Distance, b.m_Distance)
           && SameDouble(a.m_LongitudeSpeed, b.m_LongitudeSpeed)
           && SameDouble(a.m_LatitudeSpeed, b.m_LatitudeSpeed)
           && SameDouble(a.m_DistanceSpeed, b.m_DistanceSpeed)
           && a.m_StoredMotion == b.m_StoredMotion;
}

} // namespace Qv::SwissEphemeris
