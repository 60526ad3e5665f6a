#pragma once

#include "../SampleArray.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Qv::Controls::Graphs::Layout {

// Block minima and maxima of a values array (blocks of 16, 256 and 4096 samples), so the
// extremes of any index range are found without visiting every sample. NaN samples never take
// part: a block seeds from its first non-NaN value, and an all-NaN block contributes nothing.
class SeriesMinMaxPyramid final
{
public:
    explicit SeriesMinMaxPyramid(std::span<const double> values);

    // The pyramid of an array, built on the first request and kept beside the array.
    static std::shared_ptr<const SeriesMinMaxPyramid> For(const SampleArrayPtr &values);

    // Minimum and maximum of the values with index from (inclusive) to to (exclusive); nothing
    // found gives (largest finite double, its negative).
    std::pair<double, double> Query(std::size_t from, std::size_t to) const;

    // Asks the processor to fetch what a query starting or ending at index will read (the
    // samples of its block and the level-1 entries of its group), so a walk over successive
    // ranges of a large array does not wait on memory at every range edge.
    void Prefetch(std::size_t index) const noexcept
    {
        // Inline and without loops: it runs once per pixel column. The sample before index too,
        // which a range ending at index reads as its last value; a block of 16 samples and a
        // group of 16 entries each straddle up to three and five cache lines.
        const std::size_t n = m_Values.size();
        if (index >= n)
            return;
        const double *samples = m_Values.data();
        const std::size_t block = index & ~std::size_t{15};
        const std::size_t lastSample = n - 1;
        FetchLine(samples + (index > 0 ? index - 1 : 0));
        FetchLine(samples + block);
        FetchLine(samples + std::min(block + 8, lastSample));
        FetchLine(samples + std::min(block + 15, lastSample));
        const Extremes *entries = m_Level1.data();
        const std::size_t group = (index / 16) & ~std::size_t{15};
        const std::size_t lastEntry = m_Level1.size() - 1;
        for (std::size_t k : {group, group + 4, group + 8, group + 12, group + 15})
            FetchLine(entries + std::min(k, lastEntry));
    }

    // Minimum and negated maximum side by side: a query touches half the cache lines, and one
    // packed minimum updates both.
    struct Extremes
    {
        double Min;
        double NegMax;
    };
    using Level = std::vector<Extremes>;
    // The next level from groups of (1 << shift) entries of the level below.
    static Level FoldLevel(const Level &below, int shift);

    const Level &Level1() const noexcept { return m_Level1; }
    const Level &Level2() const noexcept { return m_Level2; }
    const Level &Level3() const noexcept { return m_Level3; }
    std::size_t ByteSize() const noexcept;

    // Pyramids built in this process, so tests can see that a second use builds nothing.
    static std::uint64_t BuildCount() noexcept { return s_BuildCount.load(); }

private:
    static void FetchLine(const void *address) noexcept
    {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        // As an instruction of its own: GCC 12 at -O2 drops __builtin_prefetch after an early
        // return.
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(address)));
#elif defined(__GNUC__)
        __builtin_prefetch(address);
#else
        static_cast<void>(address);
#endif
    }

    std::span<const double> m_Values;
    Level m_Level1;
    Level m_Level2;
    Level m_Level3;
    static std::atomic<std::uint64_t> s_BuildCount;
};

} // namespace Qv::Controls::Graphs::Layout
