#pragma once

#include "EphemerisBodySeries.h"

#include <cstdint>
#include <vector>

namespace Qv::RecordGenerators {

// The series of a graphic ephemeris run: sample times and one series per body. Every value
// array holds one value per sample; a set whose arrays disagree (as one read from a damaged file)
// is refused with InvalidDataError, so no reader can index past an array.
class EphemerisSeriesSet final
{
public:
    EphemerisSeriesSet(std::vector<double> julianDays, std::vector<EphemerisBodySeries> bodySeries);

    // The UT Julian day of every step, in step order.
    const std::vector<double> &JulianDays() const { return m_JulianDays; }
    const std::vector<EphemerisBodySeries> &BodySeries() const { return m_BodySeries; }
    std::int32_t SampleCount() const { return std::int32_t(m_JulianDays.size()); }

private:
    std::vector<double> m_JulianDays;
    std::vector<EphemerisBodySeries> m_BodySeries;
};

} // namespace Qv::RecordGenerators
