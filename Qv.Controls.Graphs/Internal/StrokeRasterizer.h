#pragma once

#include "ColumnCoverage.h"
#include "StrokeSegments.h"

#include "../Layout/PolylineGeometry.h"

#include <QColor>
#include <QPen>
#include <QRectF>

#include <array>
#include <vector>

class QPainter;

namespace Qv::Controls::Graphs::Internal {

// Strokes x-monotone polylines (the decimated series) with a wide antialiased pen, round caps
// and joins, much faster than Qt's stroker on jagged data: per device-pixel column it takes the
// union of the stroke's vertical extents at three sub-column positions, fills the rows that all
// of them cover as one opaque run and blends the fractional rows at the ends. A column crossed
// by very many segments (dashes along dense data) sums their extents as a texture instead.
// Writes straight into a QImage when the painter allows it, else fills through the painter; a
// transform other than scale and translation, or a brush that is not a plain colour, falls back
// to Qt's stroke.
class StrokeRasterizer final
{
public:
    void Stroke(QPainter &painter, const Layout::PolylineGeometry &geometry, const QPen &pen,
                const QRectF &clip);

private:
    class ImageSink;
    class PainterSink;
    struct Interval
    {
        double Lo;
        double Hi;
    };
    // The segments that can reach one device column.
    struct ColumnWindow
    {
        std::size_t Start;
        double Left;
    };

    template<class Sink>
    void Rasterize(Sink &sink, double radius, const QRectF &deviceClip);
    void GatherSlices(std::vector<Interval> &runs, const ColumnWindow &window, double x,
                      double radius, const QRectF &clip) const;
    bool IsCrowded(const ColumnWindow &window, double radius) const;
    template<class Sink>
    void RasterizeCrowdedColumn(Sink &sink, const ColumnWindow &window, double radius,
                                const QRectF &clip);
    template<class Sink>
    void RasterizeSubColumns(Sink &sink, const ColumnWindow &window, double radius,
                             const QRectF &clip);
    static void StrokeWithQt(QPainter &painter, const Layout::PolylineGeometry &geometry,
                             const QPen &pen, const QRectF &clip);

    StrokeSegmentBuilder m_Builder;
    // Scratch kept between frames, so painting allocates nothing once warm.
    RowCoverage m_Rows;
    std::array<std::vector<Interval>, 3> m_SubSamples;
};

} // namespace Qv::Controls::Graphs::Internal
