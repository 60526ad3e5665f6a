#include "SampleArray.h"

#include "Layout/SeriesMinMaxPyramid.h"

#include <algorithm>
#include <unordered_map>

namespace Qv::Controls::Graphs {

SampleArray::SampleArray(PrivateTag, std::vector<double> values)
    : m_Owned(std::move(values))
    , m_Values(m_Owned)
{ }

SampleArray::SampleArray(PrivateTag, std::shared_ptr<const std::vector<double>> shared)
    : m_Shared(std::move(shared))
    , m_Values(*m_Shared)
{ }

SampleArray::~SampleArray() = default;

std::shared_ptr<const SampleArray> SampleArray::Create(std::vector<double> values)
{
    return std::make_shared<const SampleArray>(PrivateTag{}, std::move(values));
}

std::shared_ptr<const SampleArray>
SampleArray::Share(std::shared_ptr<const std::vector<double>> values)
{
    if (!values)
        return Create({});
    // Keyed by the values' address: a live entry keeps its values alive, so an address can only
    // come back for other values once the entry has expired.
    static std::mutex s_Mutex;
    static std::unordered_map<const std::vector<double> *, std::weak_ptr<const SampleArray>>
        s_Shared;
    static std::size_t s_PruneAt = 64;
    std::lock_guard lock(s_Mutex);
    std::weak_ptr<const SampleArray> &entry = s_Shared[values.get()];
    if (auto existing = entry.lock())
        return existing;
    auto array = std::make_shared<const SampleArray>(PrivateTag{}, std::move(values));
    entry = array;
    if (s_Shared.size() >= s_PruneAt) {
        std::erase_if(s_Shared, [](const auto &item) { return item.second.expired(); });
        s_PruneAt = std::max<std::size_t>(64, 2 * s_Shared.size());
    }
    return array;
}

} // namespace Qv::Controls::Graphs
