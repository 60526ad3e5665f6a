#pragma once

#include "../SampleArray.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Qv::Controls::Graphs::Layout {

// The indices at which a wrapping series jumps (|v[i] - v[i-1]| > threshold), kept beside the
// array for the first threshold asked for.
class SeriesWrapCrossings final
{
public:
    SeriesWrapCrossings() = delete;

    using Crossings = std::shared_ptr<const std::vector<std::int32_t>>;

    static Crossings For(const SampleArrayPtr &values, double threshold);
    static std::vector<std::int32_t> Scan(std::span<const double> values, double threshold);

    static std::uint64_t ScanCount() noexcept;
};

} // namespace Qv::Controls::Graphs::Layout
