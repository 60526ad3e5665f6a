#pragma once

#include "EphemerisDataCheck.h"

#include <QString>

namespace Qv::SwissEphemeris {

// Owns the native library's set-up for the process: fixes the data folder, gives it to the
// library on the calling (user-interface) thread and checks the data files are there.
class EphemerisLifetime final
{
public:
    EphemerisLifetime() = delete;

    // The folder "Ephemerides" beside the program. Neither creates it nor fails when files are
    // missing: the result says what is missing.
    static EphemerisDataCheck Initialize();
    // The same with "Ephemerides" under another base folder (tests).
    static EphemerisDataCheck Initialize(const QString &baseFolder);
};

} // namespace Qv::SwissEphemeris
