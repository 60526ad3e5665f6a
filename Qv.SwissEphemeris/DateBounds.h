#pragma once

#include "DateTimeUTC.h"

namespace Qv::SwissEphemeris {

// The range the program computes in: 0001-01-01 00:00:00 to 3500-01-01 00:00:00 UT.
// Built on first use, which calls the native library on that thread.
class DateBounds final
{
public:
    DateBounds() = delete;

    static const DateTimeUTC &Min();
    static const DateTimeUTC &Max();
};

} // namespace Qv::SwissEphemeris
