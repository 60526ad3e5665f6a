#pragma once

#include "DateTimeUTC.h"
#include "TimeUnit.h"

namespace Qv::SwissEphemeris::DateTimeUTCExtensions {

// The start of a study stepped in the unit: the seconds are cut to whole seconds (for minutes,
// hours and days rounded up from a fraction of 0.99), carrying into the next minute at 60.
// Hour and minute are kept; Seconds and values outside the enumeration leave it unchanged.
DateTimeUTC NormalizeToTimeUnit(const DateTimeUTC &value, TimeUnit unit);

} // namespace Qv::SwissEphemeris::DateTimeUTCExtensions
