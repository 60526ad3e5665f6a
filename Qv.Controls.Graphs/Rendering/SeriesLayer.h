#pragma once

#include "GraphRenderLayer.h"

#include "../Internal/StrokeRasterizer.h"

namespace Qv::Controls::Graphs::Rendering {

// The series polylines, clipped to the plot, through the column-span rasterizer, on the shared
// painting threads unless given others (or none, for one thread).
class SeriesLayer final : public GraphRenderLayer
{
public:
    SeriesLayer();
    void SetPool(ForkJoinPool *pool) noexcept { m_Rasterizer.SetPool(pool); }
    void Render(QPainter &painter) override;

private:
    Internal::StrokeRasterizer m_Rasterizer;
    std::vector<Internal::StrokeRasterizer::Line> m_Lines;
};

// Legend swatches, line samples and their texts.
class LegendLayer final : public GraphRenderLayer
{
public:
    void Render(QPainter &painter) override;
};

} // namespace Qv::Controls::Graphs::Rendering
