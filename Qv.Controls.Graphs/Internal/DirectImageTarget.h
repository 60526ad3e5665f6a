#pragma once

#include <QColor>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace Qv::Controls::Graphs::Internal {

// Writes pixels straight into the QImage a painter paints on, for the shapes Qt's raster engine
// is slow at (many narrow translucent spans cost it ~0.2 µs each). Available only when the
// result is the same as the painter's own: a premultiplied ARGB32 or RGB32 image, a scale and
// translation, source-over at full opacity, and at most a rectangular clip.
class DirectImageTarget final
{
public:
    static std::optional<DirectImageTarget> For(QPainter &painter);

    // Coverage from which a pixel is written as opaque: sums of partial overlaps in float fall a
    // hair short of 1 where a shape covers the pixel whole.
    static constexpr double FullCoverage = 0.999;

    const QTransform &ToDevice() const noexcept { return m_ToDevice; }
    // Device-pixel rectangle that may be written, the painter's clip included.
    const QRectF &DeviceClip() const noexcept { return m_DeviceClip; }

    // Blends colour (premultiplied) at a pixel with a coverage of 0 to 255.
    void Blend(int x, int y, quint32 premultiplied, quint32 coverage)
    {
        if (coverage == 0)
            return;
        BlendInto(Pixel(x, y), coverage >= 255 ? premultiplied : ByteMul(premultiplied, coverage));
    }
    // Inline: dashes fill many columns a few rows high.
    void FillColumn(int x, int y0, int y1, quint32 premultiplied)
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
    // A logical rectangle, its fractional edges antialiased by their coverage.
    void FillRect(const QRectF &logical, const QColor &colour);

    static quint32 ByteMul(quint32 x, quint32 a)
    {
        quint32 t = (x & 0xff00ff) * a;
        t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
        t &= 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
        x &= 0xff00ff00;
        return x | t;
    }

private:
    DirectImageTarget() = default;

    quint32 *Pixel(int x, int y) const
    {
        return reinterpret_cast<quint32 *>(m_Bits + static_cast<qsizetype>(y) * m_Stride) + x;
    }
    // Blends one colour (premultiplied) over count pixels in a row.
    static void BlendRun(quint32 *dst, int count, quint32 src);
    static void BlendInto(quint32 *dst, quint32 src)
    {
        const quint32 inverse = 255 - (src >> 24);
        *dst = inverse == 0 ? src : src + ByteMul(*dst, inverse);
    }

    uchar *m_Bits = nullptr;
    qsizetype m_Stride = 0;
    QTransform m_ToDevice;
    QRectF m_DeviceClip;
};

} // namespace Qv::Controls::Graphs::Internal
