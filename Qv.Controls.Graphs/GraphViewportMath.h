#pragma once

#include "AxisRange.h"
#include "GraphViewport.h"
#include "TimeAxisDefinition.h"

namespace Qv::Controls::Graphs {

// Pan, zoom and value-range arithmetic of the graph's gestures; pure functions.
class GraphViewportMath final
{
public:
    GraphViewportMath() = delete;

    static GraphViewport Pan(const GraphViewport &viewport, double deltaPixels, double plotWidth,
                             const TimeAxisDefinition &timeAxis);
    // The right edge stays; zooming in never widens a window already below the minimum span.
    static GraphViewport Zoom(const GraphViewport &viewport, double factor, double minSpan,
                              const TimeAxisDefinition &timeAxis);
    // The time at the anchor (0 left .. 1 right) stays at the same place on screen.
    static GraphViewport ZoomAt(const GraphViewport &viewport, double factor, double anchor,
                                double minSpan, const TimeAxisDefinition &timeAxis);
    static AxisRange AdjustAxisRange(const AxisRange &range, double factor);
    static AxisRange SnapAxisRange(double min, double max);
};

} // namespace Qv::Controls::Graphs
