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
    m_Level1.Minima.resize(blocks);
    m_Level1.Maxima.resize(blocks);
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
        m_Level1.Minima[b] = lo1 < lo0 ? lo1 : lo0;
        m_Level1.Maxima[b] = hi1 > hi0 ? hi1 : hi0;
    }
    if (whole < blocks) {
        double lo = Infinity, hi = -Infinity;
        for (std::size_t i = whole * 16; i < n; ++i)
            Take(data[i], lo, hi);
        m_Level1.Minima[whole] = lo;
        m_Level1.Maxima[whole] = hi;
    }
    m_Level2 = FoldLevel(m_Level1.Minima, m_Level1.Maxima, 4);
    m_Level3 = FoldLevel(m_Level2.Minima, m_Level2.Maxima, 4);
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

SeriesMinMaxPyramid::Level SeriesMinMaxPyramid::FoldLevel(const std::vector<double> &minima,
                                                          const std::vector<double> &maxima,
                                                          int shift)
{
    const std::size_t group = std::size_t{1} << shift;
    const std::size_t count = (minima.size() + group - 1) / group;
    Level level;
    level.Minima.resize(count);
    level.Maxima.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t begin = g * group;
        const std::size_t end = std::min(begin + group, minima.size());
        double lo = Infinity, hi = -Infinity;
        for (std::size_t i = begin; i < end; ++i) {
            lo = minima[i] < lo ? minima[i] : lo;
            hi = maxima[i] > hi ? maxima[i] : hi;
        }
        level.Minima[g] = lo;
        level.Maxima[g] = hi;
    }
    return level;
}

std::pair<double, double> SeriesMinMaxPyramid::Query(std::size_t from, std::size_t to) const
{
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    to = std::min(to, m_Values.size());
    if (from >= to)
        return {lo, hi};
    const double *data = m_Values.data();
    const std::size_t a = (from + 15) & ~std::size_t{15};
    const std::size_t b = to & ~std::size_t{15};
    if (a < b) {
        for (std::size_t i = from; i < a; ++i)
            Take(data[i], lo, hi);
        std::size_t e = a / 16;
        const std::size_t eEnd = b / 16;
        while (e < eEnd) {
            if (e % 256 == 0 && e + 256 <= eEnd) {
                TakeEntry(m_Level3.Minima[e / 256], m_Level3.Maxima[e / 256], lo, hi);
                e += 256;
            } else if (e % 16 == 0 && e + 16 <= eEnd) {
                TakeEntry(m_Level2.Minima[e / 16], m_Level2.Maxima[e / 16], lo, hi);
                e += 16;
            } else {
                TakeEntry(m_Level1.Minima[e], m_Level1.Maxima[e], lo, hi);
                e += 1;
            }
        }
        for (std::size_t i = b; i < to; ++i)
            Take(data[i], lo, hi);
    } else {
        for (std::size_t i = from; i < to; ++i)
            Take(data[i], lo, hi);
    }
    return {lo, hi};
}

std::size_t SeriesMinMaxPyramid::ByteSize() const noexcept
{
    const auto bytes = [](const Level &l) {
        return (l.Minima.size() + l.Maxima.size()) * sizeof(double);
    };
    return bytes(m_Level1) + bytes(m_Level2) + bytes(m_Level3);
}

} // namespace Qv::Controls::Graphs::Layout
