#pragma once

#include <Qv.SwissEphemeris/Body.h>

#include <initializer_list>
#include <span>
#include <vector>

namespace Qv::ChartContracts {

// Joins the body selections of a study for a chart.
class ChartSourceBodies final
{
public:
    ChartSourceBodies() = delete;

    // The bodies of every source in order, each body (by number) once, at its first place.
    static std::vector<SwissEphemeris::Body>
    Union(std::initializer_list<std::span<const SwissEphemeris::Body>> sources);
    static std::vector<SwissEphemeris::Body>
    Union(std::span<const std::vector<SwissEphemeris::Body>> sources);
};

} // namespace Qv::ChartContracts
