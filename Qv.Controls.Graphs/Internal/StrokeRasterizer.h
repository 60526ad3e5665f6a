#pragma once

#include "ColumnCoverage.h"
#include "DashProfiles.h"
#include "StrokeSegments.h"

#include "../Layout/PolylineGeometry.h"

#include <QColor>
#include <QPen>
#include <QRectF>

#include <array>
#include <span>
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
    template<class Sink>
    void Rasterize(Sink &sink, double radius, const QRectF &deviceClip);
    void GatherSlices(std::vector<Interval> &runs, std::span<const StrokeSegment> segments,
                      double x, double radius, const QRectF &clip) const;
    template<class Sink>
    void RasterizeCrowdedColumn(Sink &sink, int column, std::span<const StrokeSegment> segments,
                                double radius, const QRectF &clip);
    template<class Sink>
    void RasterizeCrowdedDashes(Sink &sink, int column, std::size_t first,
                                std::span<const StrokeSegment> segments, double radius,
                                const QRectF &clip);
    bool IsCrowdedWithDashes(std::span<const StrokeSegment> segments, double radius) const;
    template<class Sink>
    void RasterizeSubColumns(Sink &sink, int column, std::span<const StrokeSegment> segments,
                             double radius, const QRectF &clip);
    static void StrokeWithQt(QPainter &painter, const Layout::PolylineGeometry &geometry,
                             const QPen &pen, const QRectF &clip);

    StrokeSegmentBuilder m_Builder;
    // Scratch kept between frames, so painting allocates nothing once warm.
    RowCoverage m_Rows;
    std::array<std::vector<Interval>, 3> m_SubSamples;
    std::vector<StrokeSegment> m_Dashes;
    DashProfiles m_Profiles;
};

} // namespace Qv::Controls::Graphs::Internal
