#include "SeriesMinMaxPyramid.h"

#include <algorithm>
#include <limits>

namespace Qv::Controls::Graphs::Layout {

std::atomic<std::uint64_t> SeriesMinMaxPyramid::s_BuildCount{0};

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Seeding with +inf/-inf and strict comparisons is the same as seeding from the first non-NaN
// value: NaN never compares smaller or larger, and an all-NaN block keeps (+inf, -inf), which
// no query takes.
inline void Take(double v, double &lo, double &hi)
{
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
}

inline void TakeEntry(double entryMin, double entryMax, double &lo, double &hi)
{
    lo = entryMin < lo ? entryMin : lo;
    hi = entryMax > hi ? entryMax : hi;
}

} // namespace

SeriesMinMaxPyramid::SeriesMinMaxPyramid(std::span<const double> values)
    : m_Values(values)
{
    const std::size_t n = values.size();
    const std::size_t blocks = (n + 15) / 16;
    m_Level1.resize(blocks);
    const double *data = values.data();
    const std::size_t whole = n / 16;
    for (std::size_t b = 0; b < whole; ++b) {
        const double *p = data + b * 16;
        // Two independent chains keep the comparisons pipelined.
        double lo0 = Infinity, hi0 = -Infinity, lo1 = Infinity, hi1 = -Infinity;
        for (int k = 0; k < 16; k += 2) {
            Take(p[k], lo0, hi0);
            Take(p[k + 1], lo1, hi1);
        }
        m_Level1[b] = {lo1 < lo0 ? lo1 : lo0, hi1 > hi0 ? hi1 : hi0};
    }
    if (whole < blocks) {
        double lo = Infinity, hi = -Infinity;
        for (std::size_t i = whole * 16; i < n; ++i)
            Take(data[i], lo, hi);
        m_Level1[whole] = {lo, hi};
    }
    m_Level2 = FoldLevel(m_Level1, 4);
    m_Level3 = FoldLevel(m_Level2, 4);
    s_BuildCount.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const SeriesMinMaxPyramid> SeriesMinMaxPyramid::For(const SampleArrayPtr &values)
{
    if (!values)
        return nullptr;
    std::call_once(values->m_PyramidOnce, [&] {
        values->m_Pyramid = std::make_unique<SeriesMinMaxPyramid>(values->Values());
    });
    // Shares ownership with the array, so a held pyramid keeps its values alive.
    return std::shared_ptr<const SeriesMinMaxPyramid>(values, values->m_Pyramid.get());
}

SeriesMinMaxPyramid::Level SeriesMinMaxPyramid::FoldLevel(const Level &below, int shift)
{
    const std::size_t group = std::size_t{1} << shift;
    const std::size_t count = (below.size() + group - 1) / group;
    Level level(count);
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t begin = g * group;
        const std::size_t end = std::min(begin + group, below.size());
        double lo = Infinity, hi = -Infinity;
        for (std::size_t i = begin; i < end; ++i)
            TakeEntry(below[i].Min, below[i].Max, lo, hi);
        level[g] = {lo, hi};
    }
    return level;
}

namespace {

inline void ScanSamples(const double *data, std::size_t from, std::size_t to, double &lo,
                        double &hi)
{
    for (std::size_t i = from; i < to; ++i)
        Take(data[i], lo, hi);
}

inline void ScanEntries(const SeriesMinMaxPyramid::Level &level, std::size_t from, std::size_t to,
                        double &lo, double &hi)
{
    for (std::size_t i = from; i < to; ++i)
        TakeEntry(level[i].Min, level[i].Max, lo, hi);
}

constexpr std::size_t RoundUp16(std::size_t v)
{
    return (v + 15) & ~std::size_t{15};
}

constexpr std::size_t RoundDown16(std::size_t v)
{
    return v & ~std::size_t{15};
}

} // namespace

std::pair<double, double> SeriesMinMaxPyramid::Query(std::size_t from, std::size_t to) const
{
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    to = std::min(to, m_Values.size());
    if (from >= to)
        return {lo, hi};
    const double *data = m_Values.data();
    // Raw samples up to the first whole block and after the last, then the coarsest entries
    // that fit, level by level: the same entries as walking the levels one entry at a time.
    const std::size_t a = RoundUp16(from);
    const std::size_t b = RoundDown16(to);
    if (a >= b) {
        ScanSamples(data, from, to, lo, hi);
        return {lo, hi};
    }
    ScanSamples(data, from, a, lo, hi);
    ScanSamples(data, b, to, lo, hi);
    const std::size_t e1a = a / 16, e1b = b / 16;
    const std::size_t e2a = RoundUp16(e1a) / 16, e2b = RoundDown16(e1b) / 16;
    if (e2a >= e2b) {
        ScanEntries(m_Level1, e1a, e1b, lo, hi);
        return {lo, hi};
    }
    ScanEntries(m_Level1, e1a, e2a * 16, lo, hi);
    ScanEntries(m_Level1, e2b * 16, e1b, lo, hi);
    const std::size_t e3a = RoundUp16(e2a) / 16, e3b = RoundDown16(e2b) / 16;
    if (e3a >= e3b) {
        ScanEntries(m_Level2, e2a, e2b, lo, hi);
        return {lo, hi};
    }
    ScanEntries(m_Level2, e2a, e3a * 16, lo, hi);
    ScanEntries(m_Level2, e3b * 16, e2b, lo, hi);
    ScanEntries(m_Level3, e3a, e3b, lo, hi);
    return {lo, hi};
}

std::size_t SeriesMinMaxPyramid::ByteSize() const noexcept
{
    const auto bytes = [](const Level &l) {
        return l.size() * sizeof(Extremes);
    };
    return bytes(m_Level1) + bytes(m_Level2) + bytes(m_Level3);
}

} // namespace Qv::Controls::Graphs::Layout
