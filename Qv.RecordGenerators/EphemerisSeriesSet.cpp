#include "EphemerisSeriesSet.h"

#include <Qv.Platform/Exceptions.h>

#include <QString>

namespace Qv::RecordGenerators {

namespace {

void RequireSamples(const std::vector<double> &values, std::size_t samples, const char *what,
                    std::int32_t bodyNbr)
{
    if (values.size() != samples)
        throw Platform::InvalidDataError(
            QStringLiteral("The %1 series of body %2 holds %3 values for %4 samples.")
                .arg(QLatin1String(what))
                .arg(bodyNbr)
                .arg(values.size())
                .arg(samples));
}

} // namespace

EphemerisSeriesSet::EphemerisSeriesSet(std::vector<double> julianDays,
                                       std::vector<EphemerisBodySeries> bodySeries)
    : m_JulianDays(std::move(julianDays))
    , m_BodySeries(std::move(bodySeries))
{
    for (const EphemerisBodySeries &series : m_BodySeries) {
        RequireSamples(series.Longitudes(), m_JulianDays.size(), "longitude", series.BodyNbr());
        RequireSamples(series.Latitudes(), m_JulianDays.size(), "latitude", series.BodyNbr());
        RequireSamples(series.Distances(), m_JulianDays.size(), "distance", series.BodyNbr());
        RequireSamples(series.Speeds(), m_JulianDays.size(), "speed", series.BodyNbr());
    }
}

} // namespace Qv::RecordGenerators
