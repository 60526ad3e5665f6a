/*
 * Both overloads feed one template that walks the sources in order, with a set of body numbers to
 * drop repeats.
 */
#include "ChartSourceBodies.h"

#include <cstdint>
#include <unordered_set>

namespace Qv::ChartContracts {

using SwissEphemeris::Body;

namespace {

template<typename Sources>
std::vector<Body> UnionOf(const Sources &sources)
{
    std::vector<Body> result;
    std::unordered_set<std::int32_t> seen;
    for (const auto &source : sources) {
        for (const Body &body : source) {
            // The insert fails for a number already seen, so numbers {0, 1} then {1, 4} give 0, 1,
            // 4.
            if (seen.insert(body.Nbr()).second)
                result.push_back(body);
        }
    }
    return result;
}

} // namespace

std::vector<Body> ChartSourceBodies::Union(std::initializer_list<std::span<const Body>> sources)
{
    return UnionOf(sources);
}

std::vector<Body> ChartSourceBodies::Union(std::span<const std::vector<Body>> sources)
{
    return UnionOf(sources);
}

} // namespace Qv::ChartContracts
