#pragma once

#include "ITimeZoneLookup.h"

#include <memory>

namespace Qv::Platform {

// The process's coordinate-to-time-zone lookup, for code that places a location without a
// lookup of its own (built-in defaults, new rows of the locations editor): the program's
// boundary data, read on first use, unless another lookup was set (tests set a fake; nullptr
// goes back to the boundary data).
std::shared_ptr<const ITimeZoneLookup> DefaultTimeZoneLookup();
void SetDefaultTimeZoneLookup(std::shared_ptr<const ITimeZoneLookup> lookup);

} // namespace Qv::Platform
