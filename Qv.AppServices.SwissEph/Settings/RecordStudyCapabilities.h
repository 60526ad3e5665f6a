#pragma once

#include <Qv.SwissEphemeris/TimeUnit.h>

#include <QString>

namespace Qv::AppServices::SwissEph::Settings {

// The fixed capabilities of record studies: whether they may step in seconds and minutes, and
// whether the chart angles are offered.
struct RecordStudyCapabilities
{
    bool AllowSubHourTimeUnits = false;
    bool IncludeDiurnalAngles = false;

    bool IsTimeUnitAllowed(SwissEphemeris::TimeUnit unit) const
    {
        return AllowSubHourTimeUnits
               || (unit != SwissEphemeris::TimeUnit::Seconds
                   && unit != SwissEphemeris::TimeUnit::Minutes);
    }

    QString ToString() const;

    friend bool operator==(const RecordStudyCapabilities &, const RecordStudyCapabilities &)
        = default;
};

} // namespace Qv::AppServices::SwissEph::Settings
