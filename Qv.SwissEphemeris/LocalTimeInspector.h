#pragma once

#include "LocalTimeInspection.h"

#include <Qv.Platform/DateTime.h>

#include <QString>

namespace Qv::SwissEphemeris {

// Classifies wall-clock times of an IANA zone.
class LocalTimeInspector final
{
public:
    LocalTimeInspector() = delete;

    // The kind of the local date-time (its own kind ignored) in the zone; TimeZoneNotFoundError
    // for a zone the database does not hold.
    static LocalTimeInspection Inspect(const Platform::DateTime &local, const QString &ianaZoneId);
};

} // namespace Qv::SwissEphemeris
