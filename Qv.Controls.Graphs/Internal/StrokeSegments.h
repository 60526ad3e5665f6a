#pragma once

#include "../Layout/PolylineGeometry.h"

#include <QPen>
#include <QRectF>
#include <QTransform>

#include <span>
#include <vector>

namespace Qv::Controls::Graphs::Internal {

// One straight piece of a stroke in device pixels.
struct StrokeSegment
{
    double X0, Y0, X1, Y1;
    double MinX, MaxX;
    // Where the dash pattern stands at the segment's start, and the segment's length.
    double DashStart, Length;
    // Filled by Prepare for the pen radius before rasterizing.
    double Dx, Dy, L2, RL, InvDx, InvDy;

    void Prepare(double radius);
};

// std::fmod(x, period) for x >= 0 and period > 0, to the bit; cheaper than the library's when x
// is a modest multiple of the period, as the dash position along a line mostly is.
double WrapDashPosition(double x, double period);

// Turns polylines into device-pixel segments near a clip, each with the position of the dash
// pattern at its start. The dashes themselves are cut only where a column is drawn, so a dense
// dashed series costs no more segments than a solid one.
class StrokeSegmentBuilder final
{
public:
    void Build(const Layout::PolylineGeometry &geometry, const QTransform &toDevice,
               const QPen &pen, double deviceWidth, const QRectF &deviceClip);

    std::vector<StrokeSegment> &Segments() noexcept { return m_Segments; }
    const std::vector<StrokeSegment> &Segments() const noexcept { return m_Segments; }
    bool IsDashed() const noexcept { return !m_Dashes.empty(); }

    // A drawn stretch of the dash pattern, as offsets into one period.
    struct Dash
    {
        double From;
        double To;
    };
    const std::vector<Dash> &Dashes() const noexcept { return m_Dashes; }
    double Period() const noexcept { return m_Period; }

    // Appends the dashes of the segments that reach into [fromX, toX], whole (a dash ends in its
    // round caps, not at the range), each a segment of its own, unprepared.
    void CutDashes(std::span<const StrokeSegment> segments, double fromX, double toX,
                   std::vector<StrokeSegment> &dashes) const;

private:
    void ReadDashPattern(const QPen &pen, double deviceWidth);
    void AddStretch(const std::vector<QPointF> &points);

    QRectF m_WidenedClip;
    std::vector<Dash> m_Dashes;
    double m_Period = 0;
    double m_PatternStart = 0;
    // Scratch kept between frames, so painting allocates nothing once warm.
    std::vector<StrokeSegment> m_Segments;
    std::vector<QPointF> m_Device;
};

} // namespace Qv::Controls::Graphs::Internal
