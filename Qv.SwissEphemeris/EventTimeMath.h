#pragma once

#include "MotionState.h"

#include <cstdint>

namespace Qv::SwissEphemeris {

class IEphemeris;
class ILocation;

// The motion of a slow body near a station, from a central difference of its longitude.
class EventTimeMath final
{
public:
    EventTimeMath() = delete;

    // Half the sampling interval in days for the body's central difference.
    static double RateHalfIntervalFor(const IEphemeris &ephemeris, std::int32_t body);

    // Speeds beyond 5e-5 deg/day are classified as they are (rate = speed); nearer zero the
    // rate is measured from the longitudes half an interval either side, and the body is
    // Stationary when its zero of speed lies within 0.6 s (Mars 0.7 s) of the moment.
    static MotionState ClassifyMotion(IEphemeris &ephemeris, std::int32_t body, double julianDay,
                                      double longitude, double speed, const ILocation &location,
                                      double &rate);
};

} // namespace Qv::SwissEphemeris
