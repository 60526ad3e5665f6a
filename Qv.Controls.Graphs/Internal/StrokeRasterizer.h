#pragma once

#include "../Layout/PolylineGeometry.h"

#include <QColor>
#include <QPen>
#include <QRectF>

#include <array>
#include <vector>

class QPainter;
class QImage;

namespace Qv::Controls::Graphs::Internal {

// Strokes x-monotone polylines (the decimated series) with a wide antialiased pen, round caps
// and joins, much faster than Qt's stroker on jagged data: per device-pixel column it takes the
// union of the stroke's vertical extents at four sub-column positions, fills the rows that all
// of them cover as one opaque run and blends the fractional rows at the ends. Dashes are cut by
// arc length first. Writes straight into a QImage when the painter allows it, else fills
// through the painter; a transform other than scale and translation falls back to Qt's stroke.
class StrokeRasterizer final
{
public:
    void Stroke(QPainter &painter, const Layout::PolylineGeometry &geometry, const QPen &pen,
                const QRectF &clip);

    struct Segment
    {
        double X0, Y0, X1, Y1;
        double MinX, MaxX;
        // Filled for the pen radius before rasterizing.
        double Dx, Dy, L2, RL, InvDx, InvDy;
    };

private:
    class ImageSink;
    class PainterSink;

    void BuildSegments(const Layout::PolylineGeometry &geometry, const QTransform &toDevice,
                       const QPen &pen, double deviceWidth, const QRectF &deviceClip);
    void AddPiece(const std::vector<QPointF> &piece);
    template<class Sink>
    void Rasterize(Sink &sink, double radius, const QRectF &deviceClip);
    template<class Sink>
    void RasterizeCrowdedColumn(Sink &sink, int column, std::size_t windowStart, double r,
                                double top, double bottom, int rowMin, int rowEnd);
    static void StrokeWithQt(QPainter &painter, const Layout::PolylineGeometry &geometry,
                             const QPen &pen, const QRectF &clip);

    // Scratch kept between frames, so painting allocates nothing once warm.
    std::vector<Segment> m_Segments;
    std::vector<QPointF> m_Piece;
    std::vector<QPointF> m_Device;
    std::vector<float> m_Coverage;
    struct Interval
    {
        double Lo;
        double Hi;
    };
    std::array<std::vector<Interval>, 3> m_SubSamples;
};

} // namespace Qv::Controls::Graphs::Internal
