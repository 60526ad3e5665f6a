#pragma once

#include <Qv.SwissEphemeris/Body.h>

#include <memory>
#include <vector>

namespace Qv::ChartContracts {

// The read-only lists a chart request carries. A null pointer is an absent list. Lists have no
// value equality of their own: requests compare them as objects.
using BodyList = std::shared_ptr<const std::vector<SwissEphemeris::Body>>;
using AngleList = std::shared_ptr<const std::vector<double>>;

} // namespace Qv::ChartContracts
