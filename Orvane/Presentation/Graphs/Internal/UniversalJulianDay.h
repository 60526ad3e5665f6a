#pragma once

#include <Qv.Controls.Graphs/CalendarMoment.h>

namespace Orvane::Presentation::Graphs::Internal {

// The Julian day of calendar fields read as Universal Time. The library converts them; fields
// it refuses (a month of 13, an hour of 24) are counted on by plain calendar arithmetic, so this
// never fails.
double UniversalJulianDay(const Qv::Controls::Graphs::CalendarMoment &fields);

} // namespace Orvane::Presentation::Graphs::Internal
