#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace Qv::Controls::Graphs {

namespace Layout {
class SeriesMinMaxPyramid;
class SeriesWrapCrossings;
} // namespace Layout

// An immutable array of samples (times or values) shared by series, with the decimation caches
// of that array built lazily beside it: they live exactly as long as the array does.
class SampleArray final : public std::enable_shared_from_this<SampleArray>
{
    struct PrivateTag
    { };

public:
    SampleArray(PrivateTag, std::vector<double> values);
    SampleArray(PrivateTag, std::shared_ptr<const std::vector<double>> shared);
    ~SampleArray();
    SampleArray(const SampleArray &) = delete;
    SampleArray &operator=(const SampleArray &) = delete;

    static std::shared_ptr<const SampleArray> Create(std::vector<double> values);
    // An array over values another owner keeps (a study's series), without copying them. While
    // the array lives, the same values give the same array back, so graph data rebuilt from
    // them keeps its series equal and their decimation caches built.
    static std::shared_ptr<const SampleArray>
    Share(std::shared_ptr<const std::vector<double>> values);

    std::span<const double> Values() const noexcept { return m_Values; }
    const double *Data() const noexcept { return m_Values.data(); }
    std::size_t Size() const noexcept { return m_Values.size(); }
    bool Empty() const noexcept { return m_Values.empty(); }
    double operator[](std::size_t i) const noexcept { return m_Values[i]; }

private:
    friend class Layout::SeriesMinMaxPyramid;
    friend class Layout::SeriesWrapCrossings;

    struct CrossingsEntry
    {
        double Threshold;
        std::shared_ptr<const std::vector<std::int32_t>> Crossings;
    };

    std::vector<double> m_Owned;
    std::shared_ptr<const std::vector<double>> m_Shared;
    std::span<const double> m_Values;
    mutable std::once_flag m_PyramidOnce;
    mutable std::unique_ptr<Layout::SeriesMinMaxPyramid> m_Pyramid;
    mutable std::mutex m_CrossingsMutex;
    mutable std::optional<CrossingsEntry> m_Crossings;
};

using SampleArrayPtr = std::shared_ptr<const SampleArray>;

} // namespace Qv::Controls::Graphs
