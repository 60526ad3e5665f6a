#pragma once

#include "GraphData.h"
#include "GraphHitResult.h"
#include "Layout/GraphScene.h"

#include <QPointF>

#include <optional>
#include <span>

namespace Qv::Controls::Graphs {

// Finds the sample nearest the pointer, within 14 pixels.
class GraphHitTester final
{
public:
    GraphHitTester() = delete;

    static std::optional<GraphHitResult>
    HitTest(const GraphData &data, const Layout::GraphScene &scene, const QPointF &point);
    // Bisection over ascending times; ties go to the earlier sample.
    static std::size_t NearestIndex(std::span<const double> times, double t);
    static double Distance(const QPointF &a, const QPointF &b);
};

} // namespace Qv::Controls::Graphs
