#pragma once

#include "AspectPairSeries.h"

#include <cstdint>
#include <vector>

namespace Qv::RecordGenerators {

// The series of a graphic aspect run: sample times and one series per valid pair.
class AspectSeriesSet final
{
public:
    // Refuses pair series whose length differs from the sample count (InvalidDataError).
    AspectSeriesSet(std::vector<double> julianDays, std::vector<AspectPairSeries> pairSeries);

    const std::vector<double> &JulianDays() const { return m_JulianDays; }
    const std::vector<AspectPairSeries> &PairSeries() const { return m_PairSeries; }
    std::int32_t SampleCount() const { return std::int32_t(m_JulianDays.size()); }

private:
    std::vector<double> m_JulianDays;
    std::vector<AspectPairSeries> m_PairSeries;
};

} // namespace Qv::RecordGenerators
