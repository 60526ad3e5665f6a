#pragma once

#include <QString>

namespace Qv::Platform {

// Finds the IANA time zone in force at a place on Earth.
class ITimeZoneLookup
{
public:
    virtual ~ITimeZoneLookup() = default;

    // The id of the zone at latitude (degrees north) and longitude (degrees east); always an id
    // that QTimeZone knows. Never throws: coordinates out of range are wrapped or clamped, and
    // coordinates that are not numbers give "Etc/GMT".
    virtual QString TimeZoneIdAt(double latitude, double longitude) const noexcept = 0;
};

} // namespace Qv::Platform
