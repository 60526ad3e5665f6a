/*
 * Passes construction, copying and text on to the ChartMoment base, since this type adds no
 * members of its own.
 */
#include "MundaneChartParams.h"

namespace Qv::ChartContracts {

MundaneChartParams::MundaneChartParams(const Platform::DateTime &localDateTime,
                                       std::shared_ptr<const SwissEphemeris::Location> location,
                                       SwissEphemeris::ZodiacSystem zodiacSystem,
                                       SwissEphemeris::CoordinateOrigin coordinateOrigin,
                                       SwissEphemeris::ReferencePlane referencePlane,
                                       std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc)
    : ChartMoment(localDateTime, std::move(location), zodiacSystem, coordinateOrigin,
                  referencePlane, std::move(dateTimeUtc))
{ }

MundaneChartParams
MundaneChartParams::WithDateTimeUtc(std::optional<SwissEphemeris::DateTimeUTC> value) const
{
    // The copy shares the location object, so clearing the moment again on a copy of a value that
    // had none gives an equal value.
    MundaneChartParams copy = *this;
    copy.SetDateTimeUtc(std::move(value));
    return copy;
}

QString MundaneChartParams::ToString() const
{
    DiagnosticText text("MundaneChartParams");
    // The chain refers to the local text, but ToString returns a string by value, so nothing
    // dangles.
    return DescribeMoment(text).ToString();
}

} // namespace Qv::ChartContracts
