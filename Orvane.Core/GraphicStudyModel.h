#pragma once

#include "AxisRange.h"

#include <map>
#include <memory>
#include <utility>

namespace Orvane::Models {

// A study model (Base) drawn as a graph: a run keeps the series of the set it computed
// (SeriesSet) rather than records, and the user's value-axis ranges are kept by metric (Metric).
template<typename Base, typename SeriesSet, typename Metric>
class GraphicStudyModel : public Base
{
public:
    using AxisRangeMap = std::map<Metric, AxisRange>;

    using Base::Base;

    // The series of the latest successful run, or none.
    const std::shared_ptr<const SeriesSet> &Series() const { return m_Series; }
    void SetSeries(std::shared_ptr<const SeriesSet> series) { m_Series = std::move(series); }
    const AxisRangeMap &AxisRangeOverrides() const { return m_AxisRangeOverrides; }
    virtual void SetAxisRangeOverrides(AxisRangeMap value)
    {
        m_AxisRangeOverrides = std::move(value);
    }

private:
    std::shared_ptr<const SeriesSet> m_Series;
    AxisRangeMap m_AxisRangeOverrides;
};

} // namespace Orvane::Models
