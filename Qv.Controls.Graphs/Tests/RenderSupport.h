#pragma once

#include "DeveloperDataSets.h"

#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>
#include <Qv.Controls.Graphs/Layout/GraphLayoutEngine.h>
#include <Qv.Controls.Graphs/Rendering/GraphRenderLayer.h>
#include <Qv.Controls.Graphs/Rendering/OverlayLayer.h>
#include <Qv.Controls.Graphs/Rendering/ScrollBarLayer.h>
#include <Qv.Controls.Graphs/Rendering/SeriesLayer.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace Qv::Controls::Graphs::Tests {

// The five layers in drawing order, as the graph control stacks them.
struct LayerStack
{
    Rendering::AxisGridLayer AxisGrid;
    Rendering::SeriesLayer Series;
    Rendering::LegendLayer Legend;
    Rendering::ScrollBarLayer ScrollBar;
    Rendering::OverlayLayer Overlay;

    void SetScene(const Layout::GraphScenePtr &scene, const Layout::GraphAppearancePtr &appearance,
                  const std::optional<TimeAxisDefinition> &timeAxis)
    {
        for (Rendering::GraphRenderLayer *layer : Layers())
            layer->SetScene(scene);
        ScrollBar.SetAppearance(appearance);
        Overlay.SetAppearance(appearance);
        Overlay.SetTimeAxis(timeAxis);
    }

    std::array<Rendering::GraphRenderLayer *, 5> Layers()
    {
        return {&AxisGrid, &Series, &Legend, &ScrollBar, &Overlay};
    }

    void RenderBase(QPainter &painter, const QBrush &background, const QSizeF &size)
    {
        painter.fillRect(QRectF(QPointF(0, 0), size), background);
        AxisGrid.Render(painter);
        Series.Render(painter);
        Legend.Render(painter);
        ScrollBar.Render(painter);
    }

    void Render(QPainter &painter, const QBrush &background, const QSizeF &size)
    {
        RenderBase(painter, background, size);
        Overlay.Render(painter);
    }
};

#ifdef QV_TEST_OUTPUT_DIR
// Where tests leave renders for a person to look at: the build's test-output folder.
inline QString RenderOutputFolder()
{
    const QString folder = QStringLiteral(QV_TEST_OUTPUT_DIR "/graph-renders");
    QDir().mkpath(folder);
    return folder;
}
#endif

inline QImage MakeImage(QSize size, double dpr)
{
    QImage image(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

// The window shown when the host gives none: the last default span of the time axis.
inline GraphViewport DefaultViewport(const GraphData &data)
{
    const TimeAxisDefinition &t = data.TimeAxis();
    const double whole = t.MaxX - t.MinX;
    const double span = t.DefaultVisibleSpanDays && !std::isnan(*t.DefaultVisibleSpanDays)
                            ? std::min(*t.DefaultVisibleSpanDays, whole)
                            : whole;
    return GraphViewport(t.MaxX - span, t.MaxX);
}

} // namespace Qv::Controls::Graphs::Tests
