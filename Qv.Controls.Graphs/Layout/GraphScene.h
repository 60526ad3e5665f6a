#pragma once

#include "SceneElements.h"

#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

namespace Qv::Controls::Graphs::Layout {

// The immutable result of one layout: regions, every stroke and text in control pixels, and the
// mappings between time and x and between value and y. Held as shared_ptr<const GraphScene>.
struct GraphScene
{
    QSizeF Size;
    double RenderScaling = 1.0;
    QRectF PlotArea;
    QRectF TimeAxisBand;
    double TimeMin = 0.0;
    double TimeMax = 1.0;
    std::vector<ValueAxisLayout> ValueAxes;
    QBrush Background;
    GeometryElement Gridlines;
    std::optional<GeometryElement> MinorGridlines;
    std::optional<GeometryElement> EmphasizedGridlines;
    GeometryElement AxisLines;
    std::vector<TextElement> AxisTexts;
    std::vector<SeriesElement> SeriesPolylines;
    std::optional<LegendContent> Legend;
    std::optional<ScrollBarLayout> ScrollBar;

    double XFromTime(double t) const
    {
        return PlotArea.x() + PlotArea.width() * (t - TimeMin) / (TimeMax - TimeMin);
    }
    double TimeFromX(double x) const
    {
        return (x - PlotArea.x()) / PlotArea.width() * (TimeMax - TimeMin) + TimeMin;
    }
    const ValueAxisLayout *FindValueAxis(const QString &axisId) const
    {
        for (const ValueAxisLayout &axis : ValueAxes) {
            if (axis.AxisId == axisId)
                return &axis;
        }
        return nullptr;
    }
};

using GraphScenePtr = std::shared_ptr<const GraphScene>;

} // namespace Qv::Controls::Graphs::Layout
