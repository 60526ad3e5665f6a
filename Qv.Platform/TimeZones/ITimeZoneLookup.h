#pragma once

#include <QString>

#include <optional>

namespace Qv::Platform {

// Finds the IANA time zone in force at a place on Earth.
class ITimeZoneLookup
{
public:
    virtual ~ITimeZoneLookup() = default;

    // The id of the zone at latitude (degrees north) and longitude (degrees east) when the
    // boundary data gives one that QTimeZone knows (open sea gives its nautical zone); nothing
    // when the data could not be read, the zone is unknown to this system, or a coordinate is
    // not a number. Never throws; coordinates out of range are wrapped or clamped. An id worth
    // keeping comes only from here.
    virtual std::optional<QString> FindTimeZoneId(double latitude,
                                                  double longitude) const noexcept = 0;

    // As FindTimeZoneId, with the nautical zone of the longitude where it has no answer
    // ("Etc/GMT" for coordinates that are not numbers): always an id that QTimeZone knows.
    virtual QString TimeZoneIdAt(double latitude, double longitude) const noexcept = 0;

    // Reads now whatever the lookup reads on first use, so that a later question is answered at
    // once (the program calls it on a worker); false when that could not be read.
    virtual bool Load() const noexcept { return true; }
};

} // namespace Qv::Platform
