/*
 * Readers that put file-wide empty constants in place of an absent series list, value-axis list or
 * time axis, so callers can loop or read fields without a null check.
 */
#include "GraphData.h"

namespace Qv::Controls::Graphs {

namespace {
const std::vector<ValueAxisDefinition> s_NoAxes;
const std::vector<GraphSeries> s_NoSeries;
const TimeAxisDefinition s_NoTimeAxis;
} // namespace

const std::vector<ValueAxisDefinition> &GraphAxisSet::ValueAxisItems() const
{
    return ValueAxes ? *ValueAxes : s_NoAxes;
}

const std::vector<GraphSeries> &GraphData::SeriesItems() const
{
    return Series ? *Series : s_NoSeries;
}

const TimeAxisDefinition &GraphData::TimeAxis() const
{
    return Axes.TimeAxis ? *Axes.TimeAxis : s_NoTimeAxis;
}

} // namespace Qv::Controls::Graphs
