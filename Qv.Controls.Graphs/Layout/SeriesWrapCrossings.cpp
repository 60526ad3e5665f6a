#include "SeriesWrapCrossings.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace Qv::Controls::Graphs::Layout {

namespace {
std::atomic<std::uint64_t> s_ScanCount{0};
} // namespace

std::uint64_t SeriesWrapCrossings::ScanCount() noexcept
{
    return s_ScanCount.load();
}

std::vector<std::int32_t> SeriesWrapCrossings::Scan(std::span<const double> values,
                                                    double threshold)
{
    s_ScanCount.fetch_add(1, std::memory_order_relaxed);
    std::vector<std::int32_t> crossings;
    // Indices are 32-bit; an array longer than that is scanned as far as they reach.
    const std::size_t n
        = std::min<std::size_t>(values.size(), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 1; i < n; ++i) {
        // A NaN difference compares false, so it never counts.
        if (std::abs(values[i] - values[i - 1]) > threshold)
            crossings.push_back(static_cast<std::int32_t>(i));
    }
    return crossings;
}

SeriesWrapCrossings::Crossings SeriesWrapCrossings::For(const SampleArrayPtr &values,
                                                        double threshold)
{
    if (!values)
        return std::make_shared<const std::vector<std::int32_t>>();
    {
        std::lock_guard lock(values->m_CrossingsMutex);
        if (values->m_Crossings && values->m_Crossings->Threshold == threshold)
            return values->m_Crossings->Crossings;
    }
    auto computed
        = std::make_shared<const std::vector<std::int32_t>>(Scan(values->Values(), threshold));
    std::lock_guard lock(values->m_CrossingsMutex);
    if (!values->m_Crossings)
        values->m_Crossings = SampleArray::CrossingsEntry{threshold, computed};
    else if (values->m_Crossings->Threshold == threshold)
        return values->m_Crossings->Crossings;
    return computed;
}

} // namespace Qv::Controls::Graphs::Layout
