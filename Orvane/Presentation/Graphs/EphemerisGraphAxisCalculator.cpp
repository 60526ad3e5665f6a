/*
 * Derives the default ends of a body metric's value axis. DefaultRange folds the extremes of the
 * single bodies into one low and one high, and RoundOutward moves both to multiples of a granule
 * chosen from the larger magnitude, so that the axis encloses the data. The functions keep no
 * state.
 */
#include "EphemerisGraphAxisCalculator.h"

#include <Qv.Platform/Exceptions.h>

#include <cmath>
#include <limits>
#include <utility>

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::AxisRange;
using Qv::SwissEphemeris::EphemerisBodies;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;

namespace {

constexpr AxisRange FullCircleRange{0, 360};
constexpr AxisRange NoStatistics{-1, 1};
// Keeps a value that sits on a granule, give or take binary rounding, on that granule.
constexpr double GranuleTolerance = 1e-9;

// NaN stands for "no figures for this body", which DefaultRange skips. Distance is read from the
// statistics table directly and does not depend on the plane.
std::pair<double, double> Extremes(EphemerisMetric metric, std::int32_t bodyNbr,
                                   const EphemerisBodies *set, ReferencePlane plane)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    if (!set)
        return {NaN, NaN};
    switch (metric) {
    case EphemerisMetric::Latitude:
        return {set->MinLatitude(bodyNbr, plane), set->MaxLatitude(bodyNbr, plane)};
    case EphemerisMetric::Speed:
        return {set->MinSpeed(bodyNbr, plane), set->MaxSpeed(bodyNbr, plane)};
    case EphemerisMetric::Distance: {
        const auto &statistics = set->Statistics();
        const auto row = statistics.find(bodyNbr);
        if (row == statistics.end())
            return {NaN, NaN};
        return {row->second.MinDistance(), row->second.MaxDistance()};
    }
    default:
        return {NaN, NaN};
    }
}

} // namespace

AxisRange EphemerisGraphAxisCalculator::DefaultRange(
    EphemerisMetric metric, const std::vector<Qv::SwissEphemeris::Body> &bodies,
    const EphemerisBodies *ephemerisBodies, ReferencePlane plane)
{
    if (metric == EphemerisMetric::Longitude)
        return FullCircleRange;
    if (!IsCatalogDerived(metric))
        throw Qv::Platform::ArgumentOutOfRangeError(
            QStringLiteral("The metric does not contribute a statistics-derived value axis."),
            QStringLiteral("metric"));
    // The fold starts from reversed infinities: the first usable body replaces both, and if they
    // survive the loop, no body had figures.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const auto &body : bodies) {
        const auto [lo, hi] = Extremes(metric, body.Nbr(), ephemerisBodies, plane);
        if (std::isnan(lo) || std::isnan(hi))
            continue;
        low = std::min(low, lo);
        high = std::max(high, hi);
    }
    if (std::isinf(low) || std::isinf(high))
        return NoStatistics;
    return RoundOutward(low, high);
}

AxisRange EphemerisGraphAxisCalculator::RoundOutward(double min, double max)
{
    // For -0.03 to 0.25 the larger magnitude gives a granule of 0.1, so the range becomes -0.1 to
    // 0.3.
    const double granularity = GranularityFor(std::max(std::fabs(min), std::fabs(max)));
    double lo = FloorTo(min, granularity);
    double hi = CeilTo(max, granularity);
    // Equal ends would leave an axis without height: 5 to 5 becomes 4 to 6.
    if (lo == hi) {
        lo -= granularity;
        hi += granularity;
    }
    return AxisRange{lo, hi};
}

double EphemerisGraphAxisCalculator::GranularityFor(double magnitude)
{
    // Zero must leave here, because its logarithm is minus infinity and the granule would become
    // 0, a divisor in FloorTo and CeilTo.
    if (magnitude >= 1 || magnitude == 0)
        return 1;
    return std::pow(10.0, std::floor(std::log10(magnitude)));
}

double EphemerisGraphAxisCalculator::FloorTo(double value, double granularity)
{
    // In binary 0.3 / 0.1 comes out just below 3; the tolerance keeps the floor at 3 instead of 2.
    return std::floor(value / granularity + GranuleTolerance) * granularity;
}

double EphemerisGraphAxisCalculator::CeilTo(double value, double granularity)
{
    // The mirror case: a quotient a hair above a whole number is not pushed up to the next
    // granule.
    return std::ceil(value / granularity - GranuleTolerance) * granularity;
}

bool EphemerisGraphAxisCalculator::IsCatalogDerived(EphemerisMetric metric)
{
    return metric == EphemerisMetric::Latitude || metric == EphemerisMetric::Distance
           || metric == EphemerisMetric::Speed;
}

} // namespace Orvane::Presentation::Graphs
