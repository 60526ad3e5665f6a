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

} // namespace Qv::Controls::Core::Styles
