#pragma once

#include <Qv.Controls.Graphs/SampleArray.h>

#include <memory>
#include <vector>

namespace Orvane::Presentation::Graphs::Internal {

// The graph's array over values an owner holds (a study's series set), without copying them.
template<typename Owner>
Qv::Controls::Graphs::SampleArrayPtr SharedSamples(const std::shared_ptr<Owner> &owner,
                                                   const std::vector<double> &values)
{
    return Qv::Controls::Graphs::SampleArray::Share(
        std::shared_ptr<const std::vector<double>>(owner, &values));
}

} // namespace Orvane::Presentation::Graphs::Internal
