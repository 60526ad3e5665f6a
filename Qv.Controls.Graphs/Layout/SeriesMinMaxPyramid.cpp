#include "SeriesMinMaxPyramid.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Qv::Controls::Graphs::Layout {

std::atomic<std::uint64_t> SeriesMinMaxPyramid::s_BuildCount{0};

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Running (minimum, negated maximum). NaN never takes part: it is never smaller, so seeding
// with infinities is the same as seeding from the first non-NaN value, and an all-NaN block
// keeps (+inf, +inf), which no query takes.
class Accumulator
{
public:
    explicit Accumulator(double seed)
#if defined(__SSE2__)
        : m_V(_mm_set1_pd(seed))
#else
        : m_Lo(seed)
        , m_NegHi(seed)
#endif
    { }

    void Sample(double x)
    {
#if defined(__SSE2__)
        // MINPD keeps its second operand when the first is NaN.
        m_V = _mm_min_pd(_mm_set_pd(-x, x), m_V);
#else
        m_Lo = x < m_Lo ? x : m_Lo;
        m_NegHi = -x < m_NegHi ? -x : m_NegHi;
#endif
    }

    void Entry(const SeriesMinMaxPyramid::Extremes &e)
    {
#if defined(__SSE2__)
        m_V = _mm_min_pd(_mm_loadu_pd(&e.Min), m_V);
#else
        m_Lo = e.Min < m_Lo ? e.Min : m_Lo;
        m_NegHi = e.NegMax < m_NegHi ? e.NegMax : m_NegHi;
#endif
    }

    SeriesMinMaxPyramid::Extremes Result() const
    {
#if defined(__SSE2__)
        SeriesMinMaxPyramid::Extremes e;
        _mm_storeu_pd(&e.Min, m_V);
        return e;
#else
        return {m_Lo, m_NegHi};
#endif
    }

private:
#if defined(__SSE2__)
    __m128d m_V;
#else
    double m_Lo;
    double m_NegHi;
#endif
};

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
        // Two independent chains keep the comparisons pipelined; NaN never replaces.
        double lo0 = Infinity, hi0 = -Infinity, lo1 = Infinity, hi1 = -Infinity;
        for (int k = 0; k < 16; k += 2) {
            lo0 = p[k] < lo0 ? p[k] : lo0;
            hi0 = p[k] > hi0 ? p[k] : hi0;
            lo1 = p[k + 1] < lo1 ? p[k + 1] : lo1;
            hi1 = p[k + 1] > hi1 ? p[k + 1] : hi1;
        }
        m_Level1[b] = {lo1 < lo0 ? lo1 : lo0, -(hi1 > hi0 ? hi1 : hi0)};
    }
    if (whole < blocks) {
        Accumulator acc(Infinity);
        for (std::size_t i = whole * 16; i < n; ++i)
            acc.Sample(data[i]);
        m_Level1[whole] = acc.Result();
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
        Accumulator acc(Infinity);
        for (std::size_t i = begin; i < end; ++i)
            acc.Entry(below[i]);
        level[g] = acc.Result();
    }
    return level;
}

namespace {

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
    Accumulator acc(std::numeric_limits<double>::max());
    const auto result = [&] {
        const Extremes e = acc.Result();
        return std::pair<double, double>{e.Min, -e.NegMax};
    };
    to = std::min(to, m_Values.size());
    if (from >= to)
        return result();
    const double *data = m_Values.data();
    const auto samples = [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a; i < b; ++i)
            acc.Sample(data[i]);
    };
    const auto entries = [&](const Level &level, std::size_t a, std::size_t b) {
        for (std::size_t i = a; i < b; ++i)
            acc.Entry(level[i]);
    };
    // Raw samples up to the first whole block and after the last, then the coarsest entries
    // that fit, level by level: the same entries as walking the levels one entry at a time.
    const std::size_t a = RoundUp16(from);
    const std::size_t b = RoundDown16(to);
    if (a >= b) {
        samples(from, to);
        return result();
    }
    samples(from, a);
    samples(b, to);
    const std::size_t e1a = a / 16, e1b = b / 16;
    const std::size_t e2a = RoundUp16(e1a) / 16, e2b = RoundDown16(e1b) / 16;
    if (e2a >= e2b) {
        entries(m_Level1, e1a, e1b);
        return result();
    }
    entries(m_Level1, e1a, e2a * 16);
    entries(m_Level1, e2b * 16, e1b);
    const std::size_t e3a = RoundUp16(e2a) / 16, e3b = RoundDown16(e2b) / 16;
    if (e3a >= e3b) {
        entries(m_Level2, e2a, e2b);
        return result();
    }
    entries(m_Level2, e2a, e3a * 16);
    entries(m_Level2, e3b * 16, e2b);
    entries(m_Level3, e3a, e3b);
    return result();
}

std::size_t SeriesMinMaxPyramid::ByteSize() const noexcept
{
    const auto bytes = [](const Level &l) {
        return l.size() * sizeof(Extremes);
    };
    return bytes(m_Level1) + bytes(m_Level2) + bytes(m_Level3);
}

} // namespace Qv::Controls::Graphs::Layout
