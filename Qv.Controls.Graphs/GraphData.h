#pragma once

#include "GraphSeries.h"
#include "TimeAxisDefinition.h"
#include "ValueAxisDefinition.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Qv::Controls::Graphs {

using ValueAxisList = std::shared_ptr<const std::vector<ValueAxisDefinition>>;
using SeriesList = std::shared_ptr<const std::vector<GraphSeries>>;

// The axes of a graph; the value-axis list compares by identity.
struct GraphAxisSet
{
    std::optional<TimeAxisDefinition> TimeAxis;
    ValueAxisList ValueAxes;

    friend bool operator==(const GraphAxisSet &a, const GraphAxisSet &b)
    {
        return a.TimeAxis == b.TimeAxis && a.ValueAxes == b.ValueAxes;
    }

    const std::vector<ValueAxisDefinition> &ValueAxisItems() const;
};

// The input of a graph; the series list compares by identity.
struct GraphData
{
    SeriesList Series;
    GraphAxisSet Axes;

    friend bool operator==(const GraphData &a, const GraphData &b)
    {
        return a.Series == b.Series && a.Axes == b.Axes;
    }

    const std::vector<GraphSeries> &SeriesItems() const;
    // The time axis, or a zero-width axis when the host left it out.
    const TimeAxisDefinition &TimeAxis() const;
};

inline size_t qHash(const GraphAxisSet &a, size_t seed = 0)
{
    const size_t h = Internal::HashCombine(seed, a.TimeAxis ? qHash(*a.TimeAxis) : 1);
    return Internal::HashCombine(h, std::hash<const void *>()(a.ValueAxes.get()));
}

inline size_t qHash(const GraphData &d, size_t seed = 0)
{
    const size_t h = Internal::HashCombine(seed, std::hash<const void *>()(d.Series.get()));
    return Internal::HashCombine(h, qHash(d.Axes));
}

} // namespace Qv::Controls::Graphs
