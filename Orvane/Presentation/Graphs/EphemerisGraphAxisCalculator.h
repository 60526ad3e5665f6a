#pragma once

#include <Qv.Controls.Graphs/AxisRange.h>
#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>

#include <vector>

namespace Orvane::Presentation::Graphs {

// The default value range of a body metric's axis: the whole circle for longitudes, else the
// statistical extremes of the selected bodies rounded outward.
class EphemerisGraphAxisCalculator final
{
public:
    EphemerisGraphAxisCalculator() = delete;

    // Longitude 0 to 360. Latitude, Speed and Distance span the catalog extremes of the bodies
    // for the plane (Distance from the body set's own catalog), rounded outward; bodies without
    // statistics drop out, and with none left the axis spans -1 to 1. Any other metric is an
    // ArgumentOutOfRangeError. A missing body set counts as one without statistics.
    static Qv::Controls::Graphs::AxisRange
    DefaultRange(Qv::SwissEphemeris::EphemerisMetric metric,
                 const std::vector<Qv::SwissEphemeris::Body> &bodies,
                 const Qv::SwissEphemeris::EphemerisBodies *ephemerisBodies,
                 Qv::SwissEphemeris::ReferencePlane plane);

    // Outward to the granularity of the larger magnitude; a range that collapses to one value
    // gains one granule on each side.
    static Qv::Controls::Graphs::AxisRange RoundOutward(double min, double max);
    // 1 for magnitudes of 1 or more and for 0, else the power of ten at or below the magnitude.
    static double GranularityFor(double magnitude);
    static double FloorTo(double value, double granularity);
    static double CeilTo(double value, double granularity);

    // Whether the metric's default range comes from the statistics of the study's body set, so
    // that it changes with the coordinate origin: Latitude, Distance and Speed.
    static bool IsCatalogDerived(Qv::SwissEphemeris::EphemerisMetric metric);
};

} // namespace Orvane::Presentation::Graphs
