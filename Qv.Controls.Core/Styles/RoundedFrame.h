#pragma once

#include <QColor>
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
    static void Paint(QPainter *painter, const QRectF &outer, double radius, const QColor &fill,
                      const QColor &stroke, double strokeWidth);
};

} // namespace Qv::Controls::Core::Styles
