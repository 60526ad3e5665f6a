#pragma once

#include "BodyMetric.h"
#include "BodyPosition.h"
#include "CoordinateOrigin.h"
#include "ReferencePlane.h"
#include "ZodiacSystem.h"

#include <cstdint>
#include <memory>

namespace Qv::SwissEphemeris {

class EphemerisBodies;
class ILocation;

// Positions of one zodiac, origin and plane, computed on the calling thread. One thread at a
// time uses an instance.
class IEphemeris
{
public:
    virtual ~IEphemeris() = default;

    virtual SwissEphemeris::ZodiacSystem ZodiacSystem() const = 0;
    virtual SwissEphemeris::CoordinateOrigin CoordinateOrigin() const = 0;
    virtual SwissEphemeris::ReferencePlane ReferencePlane() const = 0;
    // The bodies offered for the origin.
    virtual std::shared_ptr<const SwissEphemeris::EphemerisBodies> EphemerisBodies() const = 0;

    // The position of a body at a Julian day (UT), with the solar-disk and station handling.
    // Only the chart angles read the location.
    virtual BodyPosition GetBodyPos(std::int32_t body, double julianDayUT,
                                    const ILocation &location)
        = 0;
    // One value of the raw position, without solar-disk or station handling.
    virtual double GetBodyMetric(std::int32_t body, BodyMetric metric, double julianDayUT,
                                 const ILocation &location)
        = 0;
    // The observer's place for topocentric positions on the calling thread.
    virtual void SetTopocentricLocation(const ILocation &location) = 0;
    virtual double GetTrueObliquity(double julianDayUT) = 0;
    virtual double GetAyanamsa(double julianDayUT) = 0;

    // A new instance of the same zodiac, origin and plane with memos of its own, for another
    // thread to calculate with at the same time; none when this kind cannot make one, and a run
    // then stays on one thread.
    virtual std::shared_ptr<IEphemeris> NewInstance() const { return nullptr; }

protected:
    IEphemeris() = default;
    IEphemeris(const IEphemeris &) = default;
    IEphemeris &operator=(const IEphemeris &) = default;
};

} // namespace Qv::SwissEphemeris
