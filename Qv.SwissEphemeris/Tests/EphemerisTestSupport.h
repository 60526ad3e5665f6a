#pragma once

#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>

namespace Qv::SwissEphemeris::Testing {

using Qv::TestSupport::EphemeridesFolder;

// Gives the calling thread (and the process) the staged data path.
inline void InitializeWithStagedFiles()
{
    Ephemeris::Initialize(EphemeridesFolder());
}

inline const Location &NewYork()
{
    static const Location location(QStringLiteral("New York, NY"),
                                   QStringLiteral("America/New_York"), 40.71278, -74.00597, 33);
    return location;
}

// Whole-day Julian days (UT) before leap seconds began and in the far future, where the
// library's calendar conversion is exact.
constexpr double May1968 = 2440000.5;
constexpr double Jan2100 = 2488069.5;

} // namespace Qv::SwissEphemeris::Testing
