#include "DirectImageTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs::Internal {

std::optional<DirectImageTarget> DirectImageTarget::For(QPainter &painter)
{
    QPaintDevice *device = painter.device();
    QPaintEngine *engine = painter.paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster
        || device->devType() != QInternal::Image)
        return std::nullopt;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied
        && image->format() != QImage::Format_RGB32)
        return std::nullopt;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.opacity() < 1.0)
        return std::nullopt;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !(toDevice.m11() > 0) || !(toDevice.m22() > 0))
        return std::nullopt;
    DirectImageTarget target;
    target.m_ToDevice = toDevice;
    target.m_DeviceClip = QRectF(0, 0, image->width(), image->height());
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        if (region.rectCount() > 1)
            return std::nullopt;
        target.m_DeviceClip
            = target.m_DeviceClip.intersected(toDevice.mapRect(QRectF(painter.clipBoundingRect())));
    }
    // The raster engine paints straight into this memory too; constBits() avoids a detach that
    // would leave the engine painting into a stale copy.
    target.m_Bits = const_cast<uchar *>(image->constBits());
    target.m_Stride = image->bytesPerLine();
    return target;
}

void DirectImageTarget::FillColumn(int x, int y0, int y1, quint32 premultiplied)
{
    quint32 *p = Pixel(x, y0);
    const qsizetype step = m_Stride / static_cast<qsizetype>(sizeof(quint32));
    if ((premultiplied >> 24) == 255) {
        for (int y = y0; y < y1; ++y, p += step)
            *p = premultiplied;
    } else {
        for (int y = y0; y < y1; ++y, p += step)
            BlendInto(p, premultiplied);
    }
}

void DirectImageTarget::FillRect(const QRectF &logical, const QColor &colour)
{
    const QRectF r = m_ToDevice.mapRect(logical).intersected(m_DeviceClip);
    if (r.isEmpty())
        return;
    const quint32 src = qPremultiply(colour.rgba());
    const int x0 = static_cast<int>(std::floor(r.left()));
    const int x1 = static_cast<int>(std::ceil(r.right()));
    const int y0 = static_cast<int>(std::floor(r.top()));
    const int y1 = static_cast<int>(std::ceil(r.bottom()));
    for (int y = y0; y < y1; ++y) {
        const double cy = std::min(r.bottom(), y + 1.0) - std::max(r.top(), double(y));
        quint32 *row = Pixel(x0, y);
        for (int x = x0; x < x1; ++x, ++row) {
            const double cx = std::min(r.right(), x + 1.0) - std::max(r.left(), double(x));
            const double coverage = cx * cy;
            if (coverage >= FullCoverage) {
                BlendInto(row, src);
            } else if (coverage > 0.0) {
                const auto a = static_cast<quint32>(std::lround(coverage * 255));
                if (a > 0)
                    BlendInto(row, ByteMul(src, a));
            }
        }
    }
}

} // namespace Qv::Controls::Graphs::Internal
