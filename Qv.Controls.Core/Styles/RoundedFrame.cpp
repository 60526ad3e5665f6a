#include "RoundedFrame.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace Qv::Controls::Core::Styles {

void RoundedFrame::Paint(QPainter *painter, const QRectF &outer, double radius, const QColor &fill,
                         const QColor &stroke, double strokeWidth)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double half = strokeWidth > 0.0 ? strokeWidth / 2.0 : 0.0;
    const QRectF inner = outer.adjusted(half, half, -half, -half);
    const double r = std::max(0.0, radius - half);
    painter->setBrush(fill.alpha() > 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
    if (strokeWidth > 0.0 && stroke.alpha() > 0) {
        QPen pen(stroke, strokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
    } else {
        painter->setPen(Qt::NoPen);
    }
    painter->drawRoundedRect(inner, r, r);
    painter->restore();
}

void RoundedFrame::Paint(QPainter *painter, const QRectF &outer, const Corners &corners,
                         const QColor &fill, const QColor &stroke, double strokeWidth)
{
    if (corners.TopLeft == corners.TopRight && corners.TopLeft == corners.BottomRight
        && corners.TopLeft == corners.BottomLeft)
        return Paint(painter, outer, corners.TopLeft, fill, stroke, strokeWidth);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double half = strokeWidth > 0.0 ? strokeWidth / 2.0 : 0.0;
    const auto inset = [half](double r) {
        return std::max(0.0, r - half);
    };
    const QPainterPath path = Path(outer.adjusted(half, half, -half, -half),
                                   {inset(corners.TopLeft), inset(corners.TopRight),
                                    inset(corners.BottomRight), inset(corners.BottomLeft)});
    if (fill.alpha() > 0)
        painter->fillPath(path, fill);
    if (strokeWidth > 0.0 && stroke.alpha() > 0) {
        QPen pen(stroke, strokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->strokePath(path, pen);
    }
    painter->restore();
}

QPainterPath RoundedFrame::Path(const QRectF &rect, const Corners &corners)
{
    QPainterPath path;
    const auto arc = [&path](const QPointF &corner, double r, double start, double dx, double dy) {
        if (r <= 0.0) {
            path.lineTo(corner);
            return;
        }
        path.arcTo(QRectF(corner.x() + (dx < 0 ? -2 * r : 0), corner.y() + (dy < 0 ? -2 * r : 0),
                          2 * r, 2 * r),
                   start, -90);
    };
    path.moveTo(rect.left() + corners.TopLeft, rect.top());
    arc(rect.topRight(), corners.TopRight, 90, -1, 1);
    arc(rect.bottomRight(), corners.BottomRight, 0, -1, -1);
    arc(rect.bottomLeft(), corners.BottomLeft, 270, 1, -1);
    arc(rect.topLeft(), corners.TopLeft, 180, 1, 1);
    path.closeSubpath();
    return path;
}

} // namespace Qv::Controls::Core::Styles
