#include "EventTimeMath.h"

#include "Format.h"
#include "IEphemeris.h"
#include "ZodiacMath.h"

#include <cmath>

namespace Qv::SwissEphemeris {

double EventTimeMath::RateHalfIntervalFor(const IEphemeris &ephemeris, std::int32_t body)
{
    if (body == 11 || body == 13)
        return 0.0001;
    if (ephemeris.CoordinateOrigin() == CoordinateOrigin::Topocentric)
        return 0.001;
    return 0.00390625;
}

MotionState EventTimeMath::ClassifyMotion(IEphemeris &ephemeris, std::int32_t body,
                                          double julianDay, double longitude, double speed,
                                          const ILocation &location, double &rate)
{
    if (std::fabs(speed) > Format::StationarySpeed) {
        rate = speed;
        return Format::ClassifyMotion(speed);
    }
    const double h = RateHalfIntervalFor(ephemeris, body);
    const double before
        = ephemeris.GetBodyMetric(body, BodyMetric::Longitude, julianDay - h, location);
    const double after
        = ephemeris.GetBodyMetric(body, BodyMetric::Longitude, julianDay + h, location);
    rate = ZodiacMath::Travel(before, after) / (2 * h);
    const double acceleration
        = (ZodiacMath::Travel(longitude, after) - ZodiacMath::Travel(before, longitude)) / (h * h);
    const double window = body == 4 ? 8.101851851851852e-6 : 6.944444444444444e-6;
    if (std::fabs(rate) <= window * std::fabs(acceleration))
        return MotionState::Stationary;
    return rate > 0 ? MotionState::Direct : MotionState::Retrograde;
}

} // namespace Qv::SwissEphemeris
