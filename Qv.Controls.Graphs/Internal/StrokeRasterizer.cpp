#include "StrokeRasterizer.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Qv::Controls::Graphs::Internal {

namespace {

constexpr int SubSamples = 4;
constexpr int MaxIntervals = 8;
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Interval
{
    double Lo;
    double Hi;
};

// The slice of the capsule around a segment (its round-capped stroke) on the vertical line x.
bool CapsuleSlice(const StrokeRasterizer::Segment &s, double x, double r, double r2, double &lo,
                  double &hi)
{
    bool any = false;
    lo = Inf;
    hi = -Inf;
    const auto disc = [&](double px, double py) {
        const double dx = x - px;
        const double d2 = dx * dx;
        if (d2 <= r2) {
            const double h = std::sqrt(r2 - d2);
            lo = std::min(lo, py - h);
            hi = std::max(hi, py + h);
            any = true;
        }
    };
    disc(s.X0, s.Y0);
    disc(s.X1, s.Y1);
    const double ddx = s.X1 - s.X0;
    const double ddy = s.Y1 - s.Y0;
    const double l2 = ddx * ddx + ddy * ddy;
    if (l2 > 0.0) {
        const double rel = x - s.X0;
        if (ddx == 0.0) {
            if (std::abs(rel) <= r) {
                lo = std::min(lo, std::min(s.Y0, s.Y1));
                hi = std::max(hi, std::max(s.Y0, s.Y1));
                any = true;
            }
        } else {
            const double rl = r * std::sqrt(l2);
            const double a = s.Y0 + (rel * ddy - rl) / ddx;
            const double b = s.Y0 + (rel * ddy + rl) / ddx;
            double bodyLo = std::min(a, b);
            double bodyHi = std::max(a, b);
            bool inside = true;
            if (ddy == 0.0) {
                const double u = rel * ddx;
                inside = u >= 0.0 && u <= l2;
            } else {
                const double c = s.Y0 + (0.0 - rel * ddx) / ddy;
                const double d = s.Y0 + (l2 - rel * ddx) / ddy;
                bodyLo = std::max(bodyLo, std::min(c, d));
                bodyHi = std::min(bodyHi, std::max(c, d));
            }
            if (inside && bodyLo <= bodyHi) {
                lo = std::min(lo, bodyLo);
                hi = std::max(hi, bodyHi);
                any = true;
            }
        }
    }
    return any;
}

// Per-channel x × a / 255 of a premultiplied pixel.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

double Overlap(double a0, double a1, double b0, double b1)
{
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

} // namespace

// Receives the covered rows of each device column.
class StrokeRasterizer::Sink
{
public:
    virtual ~Sink() = default;
    virtual void Opaque(int x, int y0, int y1) = 0;
    virtual void Partial(int x, int y, double coverage) = 0;
};

class StrokeRasterizer::ImageSink final : public Sink
{
public:
    ImageSink(QImage &image, const QColor &colour)
        : m_Bits(const_cast<uchar *>(image.constBits()))
        , m_Stride(image.bytesPerLine())
        , m_Colour(qPremultiply(colour.rgba()))
        , m_Opaque(colour.alpha() == 255)
    { }

    void Opaque(int x, int y0, int y1) override
    {
        uchar *p = m_Bits + static_cast<qsizetype>(y0) * m_Stride + x * 4;
        if (m_Opaque) {
            for (int y = y0; y < y1; ++y, p += m_Stride)
                *reinterpret_cast<quint32 *>(p) = m_Colour;
        } else {
            for (int y = y0; y < y1; ++y, p += m_Stride)
                Blend(reinterpret_cast<quint32 *>(p), m_Colour);
        }
    }

    void Partial(int x, int y, double coverage) override
    {
        const quint32 a = static_cast<quint32>(std::lround(std::clamp(coverage, 0.0, 1.0) * 255));
        if (a == 0)
            return;
        auto *p
            = reinterpret_cast<quint32 *>(m_Bits + static_cast<qsizetype>(y) * m_Stride + x * 4);
        Blend(p, a == 255 ? m_Colour : ByteMul(m_Colour, a));
    }

private:
    static void Blend(quint32 *dst, quint32 src)
    {
        const quint32 inverse = 255 - qAlpha(src);
        *dst = inverse == 0 ? src : src + ByteMul(*dst, inverse);
    }

    uchar *m_Bits;
    qsizetype m_Stride;
    quint32 m_Colour;
    bool m_Opaque;
};

class StrokeRasterizer::PainterSink final : public Sink
{
public:
    PainterSink(QPainter &painter, const QColor &colour)
        : m_Painter(painter)
        , m_Colour(colour)
    { }

    void Opaque(int x, int y0, int y1) override
    {
        m_Painter.fillRect(QRect(x, y0, 1, y1 - y0), m_Colour);
    }
    void Partial(int x, int y, double coverage) override
    {
        QColor c = m_Colour;
        c.setAlphaF(static_cast<float>(m_Colour.alphaF() * std::clamp(coverage, 0.0, 1.0)));
        m_Painter.fillRect(QRect(x, y, 1, 1), c);
    }

private:
    QPainter &m_Painter;
    QColor m_Colour;
};

void StrokeRasterizer::StrokeWithQt(QPainter &painter, const Layout::PolylineGeometry &geometry,
                                    const QPen &pen, const QRectF &clip)
{
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Short pieces keep Qt's stroker from slowing down on long self-overlapping outlines.
    constexpr std::size_t Chunk = 32;
    for (std::size_t f = 0; f < geometry.FigureCount(); ++f) {
        const auto figure = geometry.Figure(f);
        for (std::size_t i = 0; i + 1 < figure.size(); i += Chunk - 1) {
            const std::size_t count = std::min(Chunk, figure.size() - i);
            painter.drawPolyline(figure.data() + i, static_cast<int>(count));
        }
    }
    painter.restore();
}

void StrokeRasterizer::AddPiece(const std::vector<QPointF> &piece)
{
    if (piece.size() == 1) {
        m_Segments.push_back({piece[0].x(), piece[0].y(), piece[0].x(), piece[0].y()});
        return;
    }
    for (std::size_t i = 0; i + 1 < piece.size(); ++i)
        m_Segments.push_back({piece[i].x(), piece[i].y(), piece[i + 1].x(), piece[i + 1].y()});
}

void StrokeRasterizer::BuildSegments(const Layout::PolylineGeometry &geometry,
                                     const QTransform &toDevice, const QPen &pen,
                                     double deviceWidth)
{
    m_Segments.clear();
    const bool dashed = pen.style() != Qt::SolidLine;
    QList<qreal> pattern;
    if (dashed) {
        pattern = pen.dashPattern();
        for (qreal &d : pattern)
            d = std::max<qreal>(0.0, d * deviceWidth);
    }
    double patternLength = 0;
    for (qreal d : pattern)
        patternLength += d;
    const bool usePattern = dashed && !pattern.isEmpty() && patternLength > 1e-3;

    for (std::size_t f = 0; f < geometry.FigureCount(); ++f) {
        const auto figure = geometry.Figure(f);
        m_Device.clear();
        for (const QPointF &p : figure) {
            const QPointF d = toDevice.map(p);
            // A point that cannot be drawn breaks the line, as a missing sample does.
            if (!std::isfinite(d.x()) || !std::isfinite(d.y())) {
                if (m_Device.size() >= 2)
                    AddPiece(m_Device);
                m_Device.clear();
                continue;
            }
            m_Device.push_back(d);
        }
        if (!usePattern) {
            if (m_Device.size() >= 2)
                AddPiece(m_Device);
            continue;
        }
        // Cut the figure into dashes by arc length; the pattern starts anew on every figure.
        qsizetype index = 0;
        double left = pattern[0];
        bool on = true;
        double offset = std::fmod(pen.dashOffset() * deviceWidth, patternLength);
        while (offset > 0) {
            if (offset < left) {
                left -= offset;
                break;
            }
            offset -= left;
            index = (index + 1) % pattern.size();
            left = pattern[index];
            on = index % 2 == 0;
        }
        m_Piece.clear();
        if (on && !m_Device.empty())
            m_Piece.push_back(m_Device[0]);
        for (std::size_t i = 0; i + 1 < m_Device.size(); ++i) {
            QPointF a = m_Device[i];
            const QPointF b = m_Device[i + 1];
            double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            while (length > left) {
                const double t = left / length;
                const QPointF cut(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t);
                if (on) {
                    m_Piece.push_back(cut);
                    AddPiece(m_Piece);
                    m_Piece.clear();
                } else {
                    m_Piece.clear();
                    m_Piece.push_back(cut);
                }
                on = !on;
                length -= left;
                a = cut;
                index = (index + 1) % pattern.size();
                left = pattern[index];
                // Zero-length entries would otherwise stop the walk from moving on.
                if (left <= 0 && patternLength <= 0)
                    break;
            }
            left -= length;
            if (on)
                m_Piece.push_back(b);
        }
        if (on && !m_Piece.empty())
            AddPiece(m_Piece);
    }
}

void StrokeRasterizer::Rasterize(Sink &sink, double r, const QRectF &clip)
{
    if (m_Segments.empty() || clip.isEmpty())
        return;
    // Segments of x-monotone polylines come ordered by x; anything else is ordered here.
    const auto minX = [](const Segment &s) {
        return std::min(s.X0, s.X1);
    };
    const auto maxX = [](const Segment &s) {
        return std::max(s.X0, s.X1);
    };
    bool ordered = true;
    for (std::size_t i = 1; i < m_Segments.size() && ordered; ++i)
        ordered = minX(m_Segments[i - 1]) <= minX(m_Segments[i])
                  && maxX(m_Segments[i - 1]) <= maxX(m_Segments[i]);
    if (!ordered) {
        std::sort(m_Segments.begin(), m_Segments.end(),
                  [&](const Segment &a, const Segment &b) { return minX(a) < minX(b); });
    }

    const double r2 = r * r;
    const double top = clip.top();
    const double bottom = clip.bottom();
    double spanMin = Inf, spanMax = -Inf;
    for (const Segment &s : m_Segments) {
        spanMin = std::min(spanMin, minX(s));
        spanMax = std::max(spanMax, maxX(s));
    }
    const int firstColumn = static_cast<int>(std::floor(std::max(clip.left(), spanMin - r)));
    const int endColumn = static_cast<int>(std::ceil(std::min(clip.right(), spanMax + r)));
    const int rowMin = static_cast<int>(std::floor(top));
    const int rowEnd = static_cast<int>(std::ceil(bottom));

    // Segments before the window end left of the current column.
    std::size_t windowStart = 0;
    std::array<std::array<Interval, MaxIntervals>, SubSamples> intervals;
    std::array<int, SubSamples> counts;
    for (int column = firstColumn; column < endColumn; ++column) {
        const double left = column;
        const double right = column + 1.0;
        while (windowStart < m_Segments.size() && maxX(m_Segments[windowStart]) + r < left)
            ++windowStart;
        bool multiple = false;
        bool anyCover = false;
        for (int s = 0; s < SubSamples; ++s) {
            counts[s] = 0;
            const double x = left + (s + 0.5) / SubSamples;
            if (x < clip.left() || x > clip.right())
                continue;
            for (std::size_t i = windowStart; i < m_Segments.size(); ++i) {
                const Segment &seg = m_Segments[i];
                if (minX(seg) - r > right)
                    break;
                double lo, hi;
                if (!CapsuleSlice(seg, x, r, r2, lo, hi))
                    continue;
                lo = std::max(lo, top);
                hi = std::min(hi, bottom);
                if (!(lo < hi))
                    continue;
                // Merge into the sub-sample's sorted, disjoint interval list.
                auto &list = intervals[s];
                int &n = counts[s];
                int k = 0;
                while (k < n && list[k].Hi < lo)
                    ++k;
                if (k < n && list[k].Lo <= hi) {
                    list[k].Lo = std::min(list[k].Lo, lo);
                    list[k].Hi = std::max(list[k].Hi, hi);
                    int j = k + 1;
                    while (j < n && list[j].Lo <= list[k].Hi) {
                        list[k].Hi = std::max(list[k].Hi, list[j].Hi);
                        ++j;
                    }
                    const int removed = j - k - 1;
                    for (int m = k + 1; m + removed < n; ++m)
                        list[m] = list[m + removed];
                    n -= removed;
                } else if (n < MaxIntervals) {
                    for (int m = n; m > k; --m)
                        list[m] = list[m - 1];
                    list[k] = {lo, hi};
                    ++n;
                } else {
                    list[n - 1].Hi = std::max(list[n - 1].Hi, hi);
                    list[n - 1].Lo = std::min(list[n - 1].Lo, lo);
                }
            }
            anyCover = anyCover || counts[s] > 0;
            multiple = multiple || counts[s] > 1;
        }
        if (!anyCover)
            continue;

        double minLo = Inf, maxHi = -Inf, innerLo = -Inf, innerHi = Inf;
        bool allCovered = true;
        for (int s = 0; s < SubSamples; ++s) {
            if (counts[s] == 0) {
                allCovered = false;
                continue;
            }
            minLo = std::min(minLo, intervals[s][0].Lo);
            maxHi = std::max(maxHi, intervals[s][counts[s] - 1].Hi);
            innerLo = std::max(innerLo, intervals[s][0].Lo);
            innerHi = std::min(innerHi, intervals[s][0].Hi);
        }
        const int rowFrom = std::max(rowMin, static_cast<int>(std::floor(minLo)));
        const int rowTo = std::min(rowEnd, static_cast<int>(std::ceil(maxHi)));
        const auto coverage = [&](int y) {
            double sum = 0;
            for (int s = 0; s < SubSamples; ++s) {
                for (int k = 0; k < counts[s]; ++k)
                    sum += Overlap(y, y + 1.0, std::max(intervals[s][k].Lo, top),
                                   std::min(intervals[s][k].Hi, bottom));
            }
            return sum / SubSamples;
        };
        int opaqueFrom = rowTo, opaqueTo = rowTo;
        if (allCovered && !multiple) {
            opaqueFrom = std::max(rowFrom, static_cast<int>(std::ceil(innerLo)));
            opaqueTo = std::min(rowTo, static_cast<int>(std::floor(innerHi)));
            // Rows cut by the clip's fractional edges are partial.
            if (opaqueFrom < top)
                opaqueFrom = static_cast<int>(std::ceil(top));
            if (opaqueTo > bottom)
                opaqueTo = static_cast<int>(std::floor(bottom));
            if (opaqueTo <= opaqueFrom)
                opaqueFrom = opaqueTo = rowTo;
        }
        for (int y = rowFrom; y < std::min(opaqueFrom, rowTo); ++y)
            sink.Partial(column, y, coverage(y));
        if (opaqueFrom < opaqueTo)
            sink.Opaque(column, opaqueFrom, opaqueTo);
        for (int y = std::max(opaqueTo, rowFrom); y < rowTo; ++y) {
            if (y >= opaqueFrom && y < opaqueTo)
                continue;
            sink.Partial(column, y, coverage(y));
        }
    }
}

void StrokeRasterizer::Stroke(QPainter &painter, const Layout::PolylineGeometry &geometry,
                              const QPen &pen, const QRectF &clip)
{
    if (geometry.FigureCount() == 0 || pen.style() == Qt::NoPen
        || pen.brush().style() == Qt::NoBrush || !(pen.widthF() > 0.0))
        return;
    const QTransform toDevice = painter.deviceTransform();
    const bool simpleTransform = toDevice.type() <= QTransform::TxScale
                                 && std::abs(toDevice.m11() - toDevice.m22()) < 1e-9
                                 && toDevice.m11() > 0;
    const bool solidBrush = pen.brush().style() == Qt::SolidPattern;
    const bool sourceOver = painter.compositionMode() == QPainter::CompositionMode_SourceOver
                            && painter.opacity() >= 1.0;
    QPaintEngine *engine = painter.paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    if (!simpleTransform || !solidBrush || !sourceOver || !raster) {
        StrokeWithQt(painter, geometry, pen, clip);
        return;
    }

    const double scale = toDevice.m11();
    const double deviceWidth = pen.widthF() * scale;
    BuildSegments(geometry, toDevice, pen, deviceWidth);

    QRectF deviceClip = toDevice.mapRect(clip);
    QPaintDevice *device = painter.device();
    const QRectF deviceBounds(0, 0, device->width() * device->devicePixelRatioF(),
                              device->height() * device->devicePixelRatioF());
    deviceClip = deviceClip.intersected(deviceBounds);
    bool rectangularClip = true;
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        rectangularClip = region.rectCount() <= 1;
        deviceClip = deviceClip.intersected(toDevice.mapRect(QRectF(region.boundingRect())));
    }

    const QColor colour = pen.color();
    auto *image = device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    if (image && rectangularClip
        && (image->format() == QImage::Format_ARGB32_Premultiplied
            || image->format() == QImage::Format_RGB32)) {
        // The raster engine paints straight into the image's memory as well; writing through
        // constBits() avoids a detach that would leave the engine painting into a stale copy.
        ImageSink sink(*image, colour);
        Rasterize(sink, deviceWidth * 0.5, deviceClip);
        return;
    }
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / device->devicePixelRatioF(),
                                                    1.0 / device->devicePixelRatioF()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    PainterSink sink(painter, colour);
    Rasterize(sink, deviceWidth * 0.5, deviceClip);
    painter.restore();
}

} // namespace Qv::Controls::Graphs::Internal
