#pragma once

#include "CoordinateOrigin.h"
#include "EphemerisBodies.h"
#include "Location.h"
#include "ReferencePlane.h"
#include "ZodiacSystem.h"

#include <Qv.Platform/DateTime.h>

#include <QString>

#include <memory>

namespace Qv::SwissEphemeris {

// The ephemeris settings of a study model, as the settings panels and the chart hand-off see
// them. The location may be absent in a study read from a file.
class IEphemerisGeneratorStudy
{
public:
    virtual ~IEphemerisGeneratorStudy() = default;

    virtual QString Name() const = 0;
    virtual std::shared_ptr<SwissEphemeris::Location> Location() const = 0;
    virtual void SetLocation(std::shared_ptr<SwissEphemeris::Location> location) = 0;
    virtual SwissEphemeris::ZodiacSystem ZodiacSystem() const = 0;
    virtual void SetZodiacSystem(SwissEphemeris::ZodiacSystem value) = 0;
    virtual SwissEphemeris::CoordinateOrigin CoordinateOrigin() const = 0;
    virtual void SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value) = 0;
    virtual SwissEphemeris::ReferencePlane ReferencePlane() const = 0;
    virtual void SetReferencePlane(SwissEphemeris::ReferencePlane value) = 0;
    // The bodies offered for the current origin.
    virtual std::shared_ptr<const SwissEphemeris::EphemerisBodies> EphemerisBodies() const = 0;
    // Wall-clock date-times in the location's zone; the end is excluded.
    virtual Platform::DateTime StartDateTime() const = 0;
    virtual void SetStartDateTime(const Platform::DateTime &value) = 0;
    virtual Platform::DateTime EndDateTime() const = 0;
    virtual void SetEndDateTime(const Platform::DateTime &value) = 0;

protected:
    IEphemerisGeneratorStudy() = default;
    IEphemerisGeneratorStudy(const IEphemerisGeneratorStudy &) = default;
    IEphemerisGeneratorStudy &operator=(const IEphemerisGeneratorStudy &) = default;
};

} // namespace Qv::SwissEphemeris
