/*
 * Stateless conversions between a time window, a scroll fraction and a thumb rectangle. Times are
 * in the axis's own units and track measures in those of the rectangle passed in; the two meet
 * only as ratios.
 */
#pragma once

#include "GraphViewport.h"
#include "TimeAxisDefinition.h"

#include <QRectF>

namespace Qv::Controls::Graphs {

// Scroll-bar arithmetic: whether the window can scroll, the thumb, fractions and steps.
class GraphScrollBarMath final
{
public:
    GraphScrollBarMath() = delete;

    static bool IsScrollable(double viewMin, double viewMax, double totalMin, double totalMax);
    static QRectF ThumbFor(const QRectF &track, double viewMin, double viewMax, double totalMin,
                           double totalMax);
    static double ScrollFraction(double viewMin, double viewMax, double totalMin, double totalMax);
    // The fraction is limited to 0..1, where 0 puts the window at the axis start and 1 at its end;
    // a NaN or infinite one counts as 0.
    static GraphViewport WindowAtFraction(const GraphViewport &viewport, double fraction,
                                          const TimeAxisDefinition &timeAxis);
    static GraphViewport WindowAtThumbLeft(const GraphViewport &viewport, const QRectF &track,
                                           double thumbWidth, double thumbLeft,
                                           const TimeAxisDefinition &timeAxis);
    // Moves by direction * fraction of the window's own span, so the step shrinks as the user
    // zooms in.
    static GraphViewport Step(const GraphViewport &viewport, double direction, double fraction,
                              const TimeAxisDefinition &timeAxis);
};

} // namespace Qv::Controls::Graphs
