#pragma once

#include "GraphRenderLayer.h"

#include "../GraphHitResult.h"
#include "../IGraphValueFormatter.h"
#include "../Layout/GraphAppearance.h"
#include "../Layout/ShapedText.h"
#include "../TimeAxisDefinition.h"

#include <QHash>
#include <QRegion>

#include <array>
#include <optional>

namespace Qv::Controls::Graphs::Rendering {

// The hover crosshair, marker and read-out box.
class OverlayLayer final : public GraphRenderLayer
{
public:
    explicit OverlayLayer(std::shared_ptr<const Layout::ITextShaper> shaper = nullptr);

    const std::optional<GraphHitResult> &Hover() const noexcept { return m_Hover; }
    void SetHover(std::optional<GraphHitResult> hover) { m_Hover = std::move(hover); }
    const Layout::GraphAppearancePtr &Appearance() const noexcept { return m_Appearance; }
    void SetAppearance(Layout::GraphAppearancePtr appearance);
    const std::optional<TimeAxisDefinition> &TimeAxis() const noexcept { return m_TimeAxis; }
    void SetTimeAxis(std::optional<TimeAxisDefinition> timeAxis)
    {
        m_TimeAxis = std::move(timeAxis);
    }

    void Render(QPainter &painter) override;
    // Where Render paints for the current hover (crosshair, marker and read-out): a hover
    // repaints only this, and what it painted before.
    QRegion PaintedRegion();

    static QString FormatTimestamp(const std::optional<TimeAxisDefinition> &timeAxis,
                                   double julianDay);
    static QString MonthName(int month);
    static QString FormatValue(const IGraphValueFormatter *formatter, double value);
    // The read-out's box for texts of the given size at the hovered point.
    static QRectF ReadOutBox(const QPointF &point, const QSizeF &textSize, const QRectF &plotArea);

private:
    // Where the hover's shapes go.
    struct Placement
    {
        QPointF Point;
        std::array<Layout::ShapedTextPtr, 3> Lines;
        QRectF Box;
    };
    std::optional<Placement> Place();
    void DrawReadOut(QPainter &painter, const Placement &placement);
    Layout::ShapedTextPtr ShapeHoverText(const QString &text);

    std::optional<GraphHitResult> m_Hover;
    Layout::GraphAppearancePtr m_Appearance;
    std::optional<TimeAxisDefinition> m_TimeAxis;
    std::shared_ptr<const Layout::ITextShaper> m_Shaper;
    // Read-out texts of the current appearance; small, as a pointer visits few samples.
    QHash<QString, Layout::ShapedTextPtr> m_TextCache;
    Layout::GraphAppearancePtr m_TextCacheAppearance;
};

} // namespace Qv::Controls::Graphs::Rendering
