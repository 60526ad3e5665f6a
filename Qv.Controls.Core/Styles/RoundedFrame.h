#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// A rounded frame with a fractional, antialiased stroke (1.5 px where a look asks for it): the
// fill and the stroke lie wholly inside `outer`, the stroke centred half its width in.
class RoundedFrame final
{
public:
    // Radii of the four corners, clockwise from the top left.
    struct Corners
    {
        double TopLeft = 0;
        double TopRight = 0;
        double BottomRight = 0;
        double BottomLeft = 0;

        static Corners All(double radius) { return {radius, radius, radius, radius}; }
        bool operator==(const Corners &) const = default;
    };

    static void Paint(QPainter *painter, const QRectF &outer, double radius, const QColor &fill,
                      const QColor &stroke, double strokeWidth);
    static void Paint(QPainter *painter, const QRectF &outer, const Corners &corners,
                      const QColor &fill, const QColor &stroke, double strokeWidth);

    // The outline of a rectangle with rounded corners (a corner of radius 0 is square).
    static QPainterPath Path(const QRectF &rect, const Corners &corners);
};

} // namespace Qv::Controls::Core::Styles
