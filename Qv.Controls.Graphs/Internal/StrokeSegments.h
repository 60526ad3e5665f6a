#pragma once

#include "../Layout/PolylineGeometry.h"

#include <QPen>
#include <QRectF>
#include <QTransform>

#include <vector>

namespace Qv::Controls::Graphs::Internal {

// One straight piece of a stroke in device pixels.
struct StrokeSegment
{
    double X0, Y0, X1, Y1;
    double MinX, MaxX;
    // Filled by Prepare for the pen radius before rasterizing.
    double Dx, Dy, L2, RL, InvDx, InvDy;

    void Prepare(double radius);
};

// Turns polylines into device-pixel segments near a clip. Dashes are cut by arc length first,
// inside the clip only: the rest of a segment just moves the pattern on.
class StrokeSegmentBuilder final
{
public:
    void Build(const Layout::PolylineGeometry &geometry, const QTransform &toDevice,
               const QPen &pen, double deviceWidth, const QRectF &deviceClip);

    std::vector<StrokeSegment> &Segments() noexcept { return m_Segments; }
    const std::vector<StrokeSegment> &Segments() const noexcept { return m_Segments; }

private:
    // A dash pattern in device pixels; empty when the pen draws solid.
    struct DashPattern
    {
        QList<qreal> Lengths;
        double Period = 0;
        double Offset = 0;
    };
    static DashPattern DeviceDashPattern(const QPen &pen, double deviceWidth);

    void AddPiece(const std::vector<QPointF> &piece);
    void AddDashes(const std::vector<QPointF> &figure, const DashPattern &pattern);

    QRectF m_WidenedClip;
    // Scratch kept between frames, so painting allocates nothing once warm.
    std::vector<StrokeSegment> m_Segments;
    std::vector<QPointF> m_Piece;
    std::vector<QPointF> m_Device;
};

} // namespace Qv::Controls::Graphs::Internal
