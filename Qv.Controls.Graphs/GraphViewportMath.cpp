/*
 * Computes the windows and value ranges that panning and zooming lead to. The time methods derive
 * a new span or start, fit it to the time axis and return it through WithTimes, which carries the
 * value-axis overrides along. AdjustAxisRange scales a value range about its centre and hands it
 * to SnapAxisRange for rounding. Where the arithmetic gives no usable number, the input comes back
 * unchanged.
 */
#include "GraphViewportMath.h"

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs {

namespace {

double ClampToSpan(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

GraphViewport GraphViewportMath::Pan(const GraphViewport &viewport, double deltaPixels,
                                     double plotWidth, const TimeAxisDefinition &timeAxis)
{
    const double span = viewport.TimeSpanDays();
    // Latest start that keeps the window's end on the axis; a window longer than the axis is held
    // at MinX.
    const double hi = std::max(timeAxis.MinX, timeAxis.MaxX - span);
    // Pixels become time through the span per pixel: with a span of 10 across 500 pixels, a delta
    // of 50 moves the window 1 later.
    const double start
        = ClampToSpan(viewport.TimeMin() + deltaPixels * (span / plotWidth), timeAxis.MinX, hi);
    // NaN passes through the clamp because its comparisons fail, for instance when a zero delta
    // meets a zero plot width.
    if (std::isnan(start))
        return viewport;
    return viewport.WithTimes(start, start + span);
}

GraphViewport GraphViewportMath::Zoom(const GraphViewport &viewport, double factor, double minSpan,
                                      const TimeAxisDefinition &timeAxis)
{
    const double span = viewport.TimeSpanDays();
    const double total = timeAxis.MaxX - timeAxis.MinX;
    // An axis shorter than minSpan lowers the minimum, so the clamp's limits stay in order.
    const double lower = std::min(minSpan, total);
    const double newSpan = ClampToSpan(span * factor, lower, total);
    if (!std::isfinite(newSpan))
        return viewport;
    // The clamp can raise a span: 0.5 halved with a minimum of 1 becomes 1, which would zoom out
    // on a zoom-in gesture.
    if (factor <= 1.0 && newSpan > span)
        return viewport;
    double start = viewport.TimeMax() - newSpan;
    double end = viewport.TimeMax();
    // The right edge gives way only here: window 10..30 doubled on an axis 0..100 would start at
    // -10, so it becomes 0..40.
    if (start < timeAxis.MinX) {
        start = timeAxis.MinX;
        end = std::min(timeAxis.MaxX, timeAxis.MinX + newSpan);
    }
    return viewport.WithTimes(start, end);
}

GraphViewport GraphViewportMath::ZoomAt(const GraphViewport &viewport, double factor, double anchor,
                                        double minSpan, const TimeAxisDefinition &timeAxis)
{
    const double span = viewport.TimeSpanDays();
    if (!(span > 0.0) || !(factor > 0.0) || !std::isfinite(factor))
        return viewport;
    anchor = std::isfinite(anchor) ? ClampToSpan(anchor, 0.0, 1.0) : 0.5;
    const double anchorTime = viewport.TimeMin() + anchor * span;
    const double total = timeAxis.MaxX - timeAxis.MinX;
    const double lower = std::min(minSpan, total);
    const double newSpan = ClampToSpan(span * factor, lower, total);
    if (!std::isfinite(newSpan))
        return viewport;
    if (factor <= 1.0 && newSpan > span)
        return viewport;
    // Window 10..30 with anchor 0.25 holds time 15; halved to a span of 10 it becomes 12.5..22.5,
    // where 15 is again a quarter in. Near an axis end the shifts below take precedence over the
    // anchor.
    double start = anchorTime - anchor * newSpan;
    double end = start + newSpan;
    if (start < timeAxis.MinX) {
        start = timeAxis.MinX;
        end = timeAxis.MinX + newSpan;
    }
    if (end > timeAxis.MaxX) {
        end = timeAxis.MaxX;
        start = std::max(timeAxis.MinX, timeAxis.MaxX - newSpan);
    }
    return viewport.WithTimes(start, end);
}

AxisRange GraphViewportMath::AdjustAxisRange(const AxisRange &range, double factor)
{
    // Range 0..10 with factor 0.5 gives a half-width of 2.5, hence 2.5..7.5, which snaps to 2..8.
    const double half = 0.5 * (range.Max - range.Min) * factor;
    if (!(half > 0.0) || !std::isfinite(half))
        return range;
    const double centre = (range.Min + range.Max) * 0.5;
    return SnapAxisRange(centre - half, centre + half);
}

AxisRange GraphViewportMath::SnapAxisRange(double min, double max)
{
    const double mid = (min + max) * 0.5;
    // The smallest width grows with the values' size, so the limits stay distinct in floating
    // point and log10 below gets a positive width.
    const double smallest = std::max(1.0, std::abs(mid)) * 1e-8;
    if (max - min < smallest) {
        min = mid - 0.5 * smallest;
        max = mid + 0.5 * smallest;
    }
    const double width = max - min;
    // Below a width of 1 the step is a tenth of the width's power of ten: 0.37 gives 0.01.
    const double step = width >= 1.0 ? 1.0 : std::pow(10.0, std::floor(std::log10(width)) - 1.0);
    if (!(step > 0.0) || !std::isfinite(step))
        return {min, max};
    // Rounding outwards keeps the requested range inside the result.
    return {std::floor(min / step) * step, std::ceil(max / step) * step};
}

} // namespace Qv::Controls::Graphs
