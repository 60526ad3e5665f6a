#pragma once

#include <cstdint>

namespace Qv::ChartContracts {

// Which parallel aspects a chart shows.
enum class ParallelAspectDisplay : std::int32_t {
    None = 0,
    All = 1,
    Parallels = 2,
    Contraparallels = 3,
};

} // namespace Qv::ChartContracts
