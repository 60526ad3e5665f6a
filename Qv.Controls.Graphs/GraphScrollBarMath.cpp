/*
 * Maps a visible time window to a scroll-bar thumb and back. ThumbFor takes the thumb's width from
 * the visible share of the axis and its place from ScrollFraction; WindowAtThumbLeft undoes this
 * by turning a thumb position into a fraction for WindowAtFraction. Step moves the window
 * directly, without a track. The moves keep the window's span and change only its start, and input
 * they can't use gives back the viewport unchanged.
 */
#include "GraphScrollBarMath.h"

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs {

namespace {

double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

bool GraphScrollBarMath::IsScrollable(double viewMin, double viewMax, double totalMin,
                                      double totalMax)
{
    const double total = totalMax - totalMin;
    const double view = viewMax - viewMin;
    // The relative margin keeps a window that differs from the full axis only by rounding from
    // counting as scrollable. It also means total - view is positive wherever this test has
    // passed.
    return std::isfinite(total) && std::isfinite(view) && total > 0.0 && view > 0.0
           && total - view > total * 1e-12;
}

double GraphScrollBarMath::ScrollFraction(double viewMin, double viewMax, double totalMin,
                                          double totalMax)
{
    if (!IsScrollable(viewMin, viewMax, totalMin, totalMax))
        return 0.0;
    const double total = totalMax - totalMin;
    const double view = viewMax - viewMin;
    // The divisor is the distance the window's start can travel, not the whole axis: on an axis
    // 0..100 a window 30..55 gives 30 / 75 = 0.4.
    const double fraction = (viewMin - totalMin) / (total - view);
    // The window may lie partly outside the axis, which would put the fraction beyond 0..1.
    return std::isnan(fraction) ? 0.0 : Clamp(fraction, 0.0, 1.0);
}

QRectF GraphScrollBarMath::ThumbFor(const QRectF &track, double viewMin, double viewMax,
                                    double totalMin, double totalMax)
{
    const double w = track.width();
    const double h = track.height();
    if (!std::isfinite(w) || w <= 0.0)
        return QRectF(track.x(), track.y(), 0.0, h < 0.0 ? 0.0 : h);
    if (!IsScrollable(viewMin, viewMax, totalMin, totalMax))
        return track;
    // On a track narrower than 24 the minimum shrinks to the track, so the thumb can't stick out
    // of it.
    const double minimum = std::min(24.0, w);
    const double view = viewMax - viewMin;
    const double total = totalMax - totalMin;
    // For a window 30..55 of 0..100 on a track 200 wide, the thumb is 50 wide and starts 0.4 * 150
    // = 60 from the track's left.
    const double thumbWidth = Clamp(view / total * w, minimum, w);
    const double left
        = track.x()
          + ScrollFraction(viewMin, viewMax, totalMin, totalMax) * std::max(0.0, w - thumbWidth);
    return QRectF(left, track.y(), thumbWidth, h);
}

GraphViewport GraphScrollBarMath::WindowAtFraction(const GraphViewport &viewport, double fraction,
                                                   const TimeAxisDefinition &timeAxis)
{
    if (!IsScrollable(viewport.TimeMin(), viewport.TimeMax(), timeAxis.MinX, timeAxis.MaxX))
        return viewport;
    if (!std::isfinite(fraction) || fraction < 0.0)
        fraction = 0.0;
    fraction = std::min(fraction, 1.0);
    const double span = viewport.TimeSpanDays();
    const double total = timeAxis.MaxX - timeAxis.MinX;
    const double start = timeAxis.MinX + (total - span) * fraction;
    return viewport.WithTimes(start, start + span);
}

GraphViewport GraphScrollBarMath::WindowAtThumbLeft(const GraphViewport &viewport,
                                                    const QRectF &track, double thumbWidth,
                                                    double thumbLeft,
                                                    const TimeAxisDefinition &timeAxis)
{
    // Must be the thumb width that ThumbFor drew, minimum included, or the window would not follow
    // the thumb. A thumb filling the track has no travel to divide by.
    const double travel = track.width() - thumbWidth;
    if (!std::isfinite(thumbLeft) || !std::isfinite(travel) || travel <= 0.0)
        return viewport;
    return WindowAtFraction(viewport, (thumbLeft - track.x()) / travel, timeAxis);
}

GraphViewport GraphScrollBarMath::Step(const GraphViewport &viewport, double direction,
                                       double fraction, const TimeAxisDefinition &timeAxis)
{
    const double span = viewport.TimeSpanDays();
    const double delta = direction * fraction * span;
    if (delta == 0.0 || !std::isfinite(delta))
        return viewport;
    // A window longer than the axis has no room to move; the inner max then makes both limits
    // MinX, so it starts there and keeps its span.
    const double start = Clamp(viewport.TimeMin() + delta, timeAxis.MinX,
                               std::max(timeAxis.MinX, timeAxis.MaxX - span));
    return viewport.WithTimes(start, start + span);
}

} // namespace Qv::Controls::Graphs
