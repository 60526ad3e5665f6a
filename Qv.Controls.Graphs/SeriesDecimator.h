#pragma once

#include "AxisRange.h"
#include "Layout/PolylineGeometry.h"
#include "SampleArray.h"

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace Qv::Controls::Graphs {

// Turns the visible part of a series into pixel polylines that look like drawing every sample:
// per pixel column the first and last sample and, where they go beyond both, the extremes.
// A wrapping series is broken at every wrap.
class SeriesDecimator final
{
public:
    SeriesDecimator() = delete;

    static std::vector<std::vector<QPointF>> Decimate(const SampleArrayPtr &times,
                                                      const SampleArrayPtr &values,
                                                      const std::optional<WrapRange> &wrapRange,
                                                      double t0, double t1, const QRectF &plotRect,
                                                      double vMin, double vMax);

    // The same, appending one figure per polyline to out (no allocation beyond its growth).
    static void DecimateInto(const SampleArrayPtr &times, const SampleArrayPtr &values,
                             const std::optional<WrapRange> &wrapRange, double t0, double t1,
                             const QRectF &plotRect, double vMin, double vMax,
                             Layout::PolylineGeometry &out);

    // The step of a uniformly sampled index range, or nothing.
    static std::optional<double> TryGetUniformStep(const double *times, std::size_t from,
                                                   std::size_t to);
};

} // namespace Qv::Controls::Graphs
