#include "AspectSeriesSet.h"

#include <Qv.Platform/Exceptions.h>

#include <QString>

namespace Qv::RecordGenerators {

AspectSeriesSet::AspectSeriesSet(std::vector<double> julianDays,
                                 std::vector<AspectPairSeries> pairSeries)
    : m_JulianDays(std::move(julianDays))
    , m_PairSeries(std::move(pairSeries))
{
    for (const AspectPairSeries &series : m_PairSeries) {
        if (series.CycleAngles().size() != m_JulianDays.size())
            throw Platform::InvalidDataError(
                QStringLiteral("The cycle-angle series of bodies %1 and %2 holds %3 values for %4 "
                               "samples.")
                    .arg(series.InnerBodyNbr())
                    .arg(series.OuterBodyNbr())
                    .arg(series.CycleAngles().size())
                    .arg(m_JulianDays.size()));
    }
}

} // namespace Qv::RecordGenerators
