#pragma once

#include <Qv.Controls.Graphs/IGraphValueFormatter.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>

namespace Orvane::Presentation::Graphs {

// The hover read-out of a body metric's value axis, in the records' number form: longitudes
// lowered below 360, every value cut to 5 decimals.
class EphemerisTableValueFormatter final : public Qv::Controls::Graphs::IGraphValueFormatter
{
public:
    // Longitude, Latitude, Distance or Speed; ArgumentOutOfRangeError for any other metric.
    explicit EphemerisTableValueFormatter(Qv::SwissEphemeris::EphemerisMetric metric);

    Qv::SwissEphemeris::EphemerisMetric Metric() const { return m_Metric; }

    std::optional<QString> FormatValue(double value) const override;
    bool Equals(const Qv::Controls::Graphs::IGraphValueFormatter &other) const override;

    friend bool operator==(const EphemerisTableValueFormatter &a,
                           const EphemerisTableValueFormatter &b)
    {
        return a.m_Metric == b.m_Metric;
    }

private:
    Qv::SwissEphemeris::EphemerisMetric m_Metric;
};

} // namespace Orvane::Presentation::Graphs
