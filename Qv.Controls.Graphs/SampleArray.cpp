#include "SampleArray.h"

#include "Layout/SeriesMinMaxPyramid.h"

namespace Qv::Controls::Graphs {

SampleArray::SampleArray(PrivateTag, std::vector<double> values)
    : m_Values(std::move(values))
{ }

SampleArray::~SampleArray() = default;

std::shared_ptr<const SampleArray> SampleArray::Create(std::vector<double> values)
{
    return std::make_shared<const SampleArray>(PrivateTag{}, std::move(values));
}

std::size_t SampleArray::CacheBytes() const
{
    std::size_t bytes = 0;
    if (m_Pyramid)
        bytes += m_Pyramid->ByteSize();
    std::lock_guard lock(m_CrossingsMutex);
    if (m_Crossings && m_Crossings->Crossings)
        bytes += m_Crossings->Crossings->size() * sizeof(std::int32_t);
    return bytes;
}

} // namespace Qv::Controls::Graphs
