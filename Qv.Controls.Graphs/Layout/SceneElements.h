#pragma once

#include "PolylineGeometry.h"
#include "ShapedText.h"

#include "../GraphSeries.h"
#include "../IGraphValueFormatter.h"

#include <QBrush>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

namespace Qv::Controls::Graphs::Internal {
// Qt's QRectF comparison is fuzzy; scene values compare exactly, component by component.
inline bool ExactRect(const QRectF &a, const QRectF &b) noexcept
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}
} // namespace Qv::Controls::Graphs::Internal

namespace Qv::Controls::Graphs::Layout {

// One laid-out value axis: its band left of the plot and the value range it maps.
struct ValueAxisLayout
{
    QString AxisId;
    QRectF Band;
    double Min = 0.0;
    double Max = 0.0;
    std::optional<QString> ValueSuffix;
    std::shared_ptr<const IGraphValueFormatter> ValueFormatter;

    double YFromValue(double value, const QRectF &plotArea) const
    {
        return plotArea.y() + (Max - value) / (Max - Min) * plotArea.height();
    }

    friend bool operator==(const ValueAxisLayout &a, const ValueAxisLayout &b)
    {
        return a.AxisId == b.AxisId && Internal::ExactRect(a.Band, b.Band)
               && Internal::SameDouble(a.Min, b.Min) && Internal::SameDouble(a.Max, b.Max)
               && a.ValueSuffix == b.ValueSuffix
               && Internal::SameInterface(a.ValueFormatter, b.ValueFormatter);
    }
};

// The horizontal scroll bar below the time-axis band.
struct ScrollBarLayout
{
    QRectF Band;
    QRectF Track;
    QRectF Thumb;
    bool IsScrollable = false;

    double Travel() const noexcept { return std::max(0.0, Track.width() - Thumb.width()); }

    friend bool operator==(const ScrollBarLayout &a, const ScrollBarLayout &b) noexcept
    {
        return Internal::ExactRect(a.Band, b.Band) && Internal::ExactRect(a.Track, b.Track)
               && Internal::ExactRect(a.Thumb, b.Thumb) && a.IsScrollable == b.IsScrollable;
    }
};

// Lines stroked with one pen, no fill.
struct GeometryElement
{
    LineGeometryPtr Geometry;
    QPen Pen;
};

// A shaped text placed by its top-left corner, optionally in a transformed system.
struct TextElement
{
    ShapedTextPtr Text;
    QPointF Origin;
    std::optional<QTransform> Transform;
};

// All visible polylines of one series with the series pen.
struct SeriesElement
{
    PolylineGeometryPtr Geometry;
    QPen Pen;
    GraphSeries Series;
};

struct LegendSwatchElement
{
    QRectF SwatchRect;
    QBrush Fill;
    ShapedTextPtr Text;
    QPointF TextOrigin;
};

struct LegendLineSampleElement
{
    QPointF Start;
    QPointF End;
    QPen Pen;
    ShapedTextPtr Text;
    QPointF TextOrigin;
};

// The legend band above the plot.
struct LegendContent
{
    QRectF Band;
    std::vector<LegendSwatchElement> Swatches;
    std::vector<LegendLineSampleElement> LineSamples;
};

} // namespace Qv::Controls::Graphs::Layout
