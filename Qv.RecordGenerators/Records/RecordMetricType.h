#pragma once

#include <cstdint>

namespace Qv::RecordGenerators::Records {

// What one column of a record holds.
enum class RecordMetricType : std::int32_t {
    Longitude = 0,
    RightAscension = 1,
    Latitude = 2,
    Declination = 3,
    SignCoordinate = 4,
    Speed = 5,
    Distance = 6,
    CycleAngle = 7,
    Phase = 8,
    Separation = 9,
};

} // namespace Qv::RecordGenerators::Records
