#pragma once

#include "LocalTimeKind.h"

namespace Qv::SwissEphemeris {

// What LocalTimeInspector found out about a wall-clock time.
struct LocalTimeInspection
{
    LocalTimeKind Kind = LocalTimeKind::Unique;
};

} // namespace Qv::SwissEphemeris
