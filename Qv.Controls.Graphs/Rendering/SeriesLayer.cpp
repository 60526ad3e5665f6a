#include "SeriesLayer.h"

#include "../ForkJoinPool.h"

#include <QPainter>

namespace Qv::Controls::Graphs::Rendering {

SeriesLayer::SeriesLayer()
    : m_Rasterizer(&ForkJoinPool::Shared())
{ }

void SeriesLayer::Render(QPainter &painter)
{
    const Layout::GraphScenePtr &scene = Scene();
    if (!scene)
        return;
    m_Lines.clear();
    for (const Layout::SeriesElement &element : scene->SeriesPolylines) {
        if (element.Geometry && IsVisible(element.Pen))
            m_Lines.push_back({element.Geometry.get(), element.Pen});
    }
    m_Rasterizer.Stroke(painter, m_Lines, scene->PlotArea);
    // The pens go with the scene.
    m_Lines.clear();
}

void LegendLayer::Render(QPainter &painter)
{
    const Layout::GraphScenePtr &scene = Scene();
    if (!scene || !scene->Legend)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Layout::LegendSwatchElement &swatch : scene->Legend->Swatches) {
        painter.fillRect(swatch.SwatchRect, swatch.Fill);
        if (swatch.Text)
            swatch.Text->Draw(painter, swatch.TextOrigin);
    }
    for (const Layout::LegendLineSampleElement &sample : scene->Legend->LineSamples) {
        if (IsVisible(sample.Pen)) {
            painter.setPen(sample.Pen);
            painter.drawLine(sample.Start, sample.End);
        }
        if (sample.Text)
            sample.Text->Draw(painter, sample.TextOrigin);
    }
    painter.restore();
}

} // namespace Qv::Controls::Graphs::Rendering
