#pragma once

#include <Qv.Controls.Graphs/IGraphValueFormatter.h>
#include <Qv.SwissEphemeris/AspectMetric.h>

namespace Orvane::Presentation::Graphs {

// The hover read-out of an aspect metric's value axis, in the records' number form: lowered
// below 360 and cut to 5 decimals.
class AspectTableValueFormatter final : public Qv::Controls::Graphs::IGraphValueFormatter
{
public:
    // CycleAngle or Separation; ArgumentOutOfRangeError for any other metric.
    explicit AspectTableValueFormatter(Qv::SwissEphemeris::AspectMetric metric);

    Qv::SwissEphemeris::AspectMetric Metric() const { return m_Metric; }

    std::optional<QString> FormatValue(double value) const override;
    bool Equals(const Qv::Controls::Graphs::IGraphValueFormatter &other) const override;

    friend bool operator==(const AspectTableValueFormatter &a, const AspectTableValueFormatter &b)
    {
        return a.m_Metric == b.m_Metric;
    }

private:
    Qv::SwissEphemeris::AspectMetric m_Metric;
};

} // namespace Orvane::Presentation::Graphs
