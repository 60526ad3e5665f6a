#pragma once

#include "../Layout/GraphScene.h"

#include <QPen>

#include <functional>

class QPainter;

namespace Qv::Controls::Graphs::Rendering {

// One layer of the graph: draws one part of the current scene and holds no layout logic.
class GraphRenderLayer
{
public:
    virtual ~GraphRenderLayer() = default;

    const Layout::GraphScenePtr &Scene() const noexcept { return m_Scene; }
    void SetScene(Layout::GraphScenePtr scene) { m_Scene = std::move(scene); }

    // The host decides what a repaint means (a widget update, a cache invalidation).
    void SetRepaintHandler(std::function<void()> handler) { m_Repaint = std::move(handler); }
    void RequestRepaint() const
    {
        if (m_Repaint)
            m_Repaint();
    }

    virtual void Render(QPainter &painter) = 0;

private:
    Layout::GraphScenePtr m_Scene;
    std::function<void()> m_Repaint;
};

// Qt's raster engine hands a fill of more than about 96 spans (a row with antialiased edges
// makes two or three) to its thread pool, whose wake-ups cost far more than the thin shapes of a
// graph: those go in bands of this many rows.
constexpr int QtThreadedFillRows = 24;
void FillInBands(QPainter &painter, const QRectF &rect, const QBrush &brush);

// Whether a stroke with this pen draws anything.
inline bool IsVisible(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush && pen.widthF() > 0.0;
}

// Gridlines, axis lines and axis texts.
class AxisGridLayer final : public GraphRenderLayer
{
public:
    void Render(QPainter &painter) override;
    // Axis-aligned lines of a pen drawn as filled rectangles (they are pixel-snapped already),
    // which avoids Qt's slow translucent antialiased line path; other lines are stroked.
    static void DrawLines(QPainter &painter, const Layout::GeometryElement &element);
};

} // namespace Qv::Controls::Graphs::Rendering
