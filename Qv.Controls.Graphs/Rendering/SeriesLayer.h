#pragma once

#include "GraphRenderLayer.h"

#include "../Internal/StrokeRasterizer.h"

namespace Qv::Controls::Graphs::Rendering {

// The series polylines, clipped to the plot, through the column-span rasterizer.
class SeriesLayer final : public GraphRenderLayer
{
public:
    void Render(QPainter &painter) override;

private:
    Internal::StrokeRasterizer m_Rasterizer;
};

// Legend swatches, line samples and their texts.
class LegendLayer final : public GraphRenderLayer
{
public:
    void Render(QPainter &painter) override;
};

} // namespace Qv::Controls::Graphs::Rendering
