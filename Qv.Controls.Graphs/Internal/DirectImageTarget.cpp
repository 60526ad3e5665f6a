/*
 * Draws axis-aligned rectangles by writing blended pixels straight into the QImage a painter is
 * open on. For checks the painter and hands out a target only if plain source-over writes can
 * stand in for its own drawing; on nullopt the caller has to draw another way. The transform, clip
 * and pixel pointer are taken at that moment, so later changes to the painter's state don't reach
 * the target, and the image has to outlive it. FillRect maps and clips each rectangle, weighs its
 * edge pixels by coverage and leaves the wholly spanned columns of each row to BlendRun.
 */
#include "DirectImageTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // Rotation, shear and projection would make a rectangle's edges slanted, and a mirroring scale
    // would swap them. Written as !(x > 0), the test turns away NaN too.
    if (toDevice.type() > QTransform::TxScale || !(toDevice.m11() > 0) || !(toDevice.m22() > 0))
        return std::nullopt;
    DirectImageTarget target;
    target.m_ToDevice = toDevice;
    target.m_DeviceClip = QRectF(0, 0, image->width(), image->height());
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        if (region.rectCount() > 1)
            return std::nullopt;
        // The painter gives its clip in logical coordinates, so it is mapped before meeting the
        // image's bounds.
        target.m_DeviceClip
            = target.m_DeviceClip.intersected(toDevice.mapRect(QRectF(painter.clipBoundingRect())));
    }
    // The raster engine paints straight into this memory too; constBits() avoids a detach that
    // would leave the engine painting into a stale copy.
    target.m_Bits = const_cast<uchar *>(image->constBits());
    target.m_Stride = image->bytesPerLine();
    return target;
}

void DirectImageTarget::BlendRun(quint32 *dst, int count, quint32 src)
{
    const quint32 inverse = 255 - (src >> 24);
    if (inverse == 0) {
        std::fill(dst, dst + count, src);
        return;
    }
    int x = 0;
#if defined(__GNUC__)
    // ByteMul on four pixels at a time, the same arithmetic lane by lane: the wide gridlines
    // of a window at a pixel ratio of 2 pass through here.
    using Pixels4 = quint32 __attribute__((vector_size(16)));
    const Pixels4 mask = {0xff00ff, 0xff00ff, 0xff00ff, 0xff00ff};
    const Pixels4 round = {0x800080, 0x800080, 0x800080, 0x800080};
    for (; x + 4 <= count; x += 4) {
        Pixels4 d;
        std::memcpy(&d, dst + x, sizeof d);
        // Two channels at a time, each with 16 bits of room, so 255 * 255 fits. The next line
        // divides by 255 with rounding: 200 * 127 = 25400, plus 99 plus 128 is 25627, and >> 8
        // gives 100.
        Pixels4 t = (d & mask) * inverse;
        t = ((t + ((t >> 8) & mask) + round) >> 8) & mask;
        Pixels4 u = ((d >> 8) & mask) * inverse;
        u = (u + ((u >> 8) & mask) + round) & ~mask;
        // No channel carries into the next: a premultiplied source channel is at most its alpha,
        // and the scaled destination at most 255 minus it.
        d = (u | t) + src;
        std::memcpy(dst + x, &d, sizeof d);
    }
#endif
    for (; x < count; ++x)
        BlendInto(dst + x, src);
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
    // Columns the rectangle spans whole (cx = 1) are covered by cy alone, the same in a row.
    const int whole0 = std::clamp(static_cast<int>(std::ceil(r.left())), x0, x1);
    // From 2.25 to 5.5, columns 3 and 4 are whole, 2 and 5 partial. From 2.25 to 2.75 the clamp
    // gives whole0 = whole1 = 3, so column 2 is blended once, by the first loop.
    const int whole1 = std::clamp(static_cast<int>(std::floor(r.right())), whole0, x1);
    const auto blend = [&](quint32 *pixel, double coverage) {
        if (coverage >= FullCoverage) {
            BlendInto(pixel, src);
        } else if (coverage > 0.0) {
            const auto a = static_cast<quint32>(std::lround(coverage * 255));
            if (a > 0)
                BlendInto(pixel, ByteMul(src, a));
        }
    };
    const auto edge = [&](int x, double cy, quint32 *pixel) {
        const double cx = std::min(r.right(), x + 1.0) - std::max(r.left(), double(x));
        blend(pixel, cx * cy);
    };
    for (int y = y0; y < y1; ++y) {
        const double cy = std::min(r.bottom(), y + 1.0) - std::max(r.top(), double(y));
        quint32 *row = Pixel(0, y);
        for (int x = x0; x < whole0; ++x)
            edge(x, cy, row + x);
        if (whole0 < whole1) {
            quint32 value = 0;
            if (cy >= FullCoverage)
                value = src;
            else if (cy > 0.0)
                value = ByteMul(src, static_cast<quint32>(std::lround(cy * 255)));
            // A zero source leaves the pixels unchanged, so the run is skipped.
            if (value != 0)
                BlendRun(row + whole0, whole1 - whole0, value);
        }
        for (int x = whole1; x < x1; ++x)
            edge(x, cy, row + x);
    }
}

} // namespace Qv::Controls::Graphs::Internal
