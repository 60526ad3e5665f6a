#include "StrokeRasterizer.h"

#include "DirectImageTarget.h"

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
inline bool CapsuleSlice(const StrokeRasterizer::Segment &s, double x, double r, double r2,
                         double &lo, double &hi)
{
    bool any = false;
    lo = Inf;
    hi = -Inf;
    const double d0 = x - s.X0;
    if (d0 * d0 <= r2) {
        const double h = std::sqrt(r2 - d0 * d0);
        lo = s.Y0 - h;
        hi = s.Y0 + h;
        any = true;
    }
    const double d1 = x - s.X1;
    if (d1 * d1 <= r2) {
        const double h = std::sqrt(r2 - d1 * d1);
        lo = std::min(lo, s.Y1 - h);
        hi = std::max(hi, s.Y1 + h);
        any = true;
    }
    if (s.L2 > 0.0) {
        if (s.Dx == 0.0) {
            if (std::abs(d0) <= r) {
                lo = std::min(lo, std::min(s.Y0, s.Y1));
                hi = std::max(hi, std::max(s.Y0, s.Y1));
                any = true;
            }
        } else {
            // Within r of the segment's line, and projecting onto the segment itself.
            const double a = s.Y0 + (d0 * s.Dy - s.RL) * s.InvDx;
            const double b = s.Y0 + (d0 * s.Dy + s.RL) * s.InvDx;
            double bodyLo = std::min(a, b);
            double bodyHi = std::max(a, b);
            bool inside = true;
            if (s.Dy == 0.0) {
                const double u = d0 * s.Dx;
                inside = u >= 0.0 && u <= s.L2;
            } else {
                const double c = s.Y0 - d0 * s.Dx * s.InvDy;
                const double d = s.Y0 + (s.L2 - d0 * s.Dx) * s.InvDy;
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

double Overlap(double a0, double a1, double b0, double b1)
{
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

} // namespace

// Sinks receive the covered rows of each device column: Opaque(x, y0, y1) and Partial(x, y, c).
class StrokeRasterizer::ImageSink final
{
public:
    ImageSink(DirectImageTarget &target, const QColor &colour)
        : m_Target(target)
        , m_Colour(qPremultiply(colour.rgba()))
    { }

    void Opaque(int x, int y0, int y1) { m_Target.FillColumn(x, y0, y1, m_Colour); }
    void Partial(int x, int y, double coverage)
    {
        m_Target.Blend(x, y, m_Colour, static_cast<quint32>(coverage * 255.0 + 0.5));
    }

private:
    DirectImageTarget &m_Target;
    quint32 m_Colour;
};

class StrokeRasterizer::PainterSink final
{
public:
    PainterSink(QPainter &painter, const QColor &colour)
        : m_Painter(painter)
        , m_Colour(colour)
    { }

    void Opaque(int x, int y0, int y1) { m_Painter.fillRect(QRect(x, y0, 1, y1 - y0), m_Colour); }
    void Partial(int x, int y, double coverage)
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
    const auto add = [this](const QPointF &a, const QPointF &b) {
        Segment s{};
        s.X0 = a.x();
        s.Y0 = a.y();
        s.X1 = b.x();
        s.Y1 = b.y();
        s.MinX = std::min(s.X0, s.X1);
        s.MaxX = std::max(s.X0, s.X1);
        m_Segments.push_back(s);
    };
    if (piece.size() == 1) {
        add(piece[0], piece[0]);
        return;
    }
    for (std::size_t i = 0; i + 1 < piece.size(); ++i)
        add(piece[i], piece[i + 1]);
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

template<class Sink>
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
    for (Segment &s : m_Segments) {
        s.Dx = s.X1 - s.X0;
        s.Dy = s.Y1 - s.Y0;
        s.L2 = s.Dx * s.Dx + s.Dy * s.Dy;
        s.RL = r * std::sqrt(s.L2);
        s.InvDx = s.Dx != 0.0 ? 1.0 / s.Dx : 0.0;
        s.InvDy = s.Dy != 0.0 ? 1.0 / s.Dy : 0.0;
    }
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
                if (seg.MinX - r > x)
                    break;
                if (seg.MaxX + r < x)
                    continue;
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
        if (multiple || !allCovered) {
            // Several runs in a column (dashes along a vertical stretch) or a column the line
            // only partly crosses: sum each sub-sample's intervals into the rows, then emit runs.
            const int rows = rowTo - rowFrom;
            if (rows <= 0)
                continue;
            m_Coverage.assign(static_cast<std::size_t>(rows) + 1, 0.0f);
            const float weight = 1.0f / SubSamples;
            for (int s = 0; s < SubSamples; ++s) {
                for (int k = 0; k < counts[s]; ++k) {
                    const double lo = intervals[s][k].Lo - rowFrom;
                    const double hi = intervals[s][k].Hi - rowFrom;
                    const int a = std::max(0, static_cast<int>(std::floor(lo)));
                    const int b = std::min(rows - 1, static_cast<int>(std::floor(hi)));
                    for (int y = a; y <= b; ++y)
                        m_Coverage[y] += weight * static_cast<float>(Overlap(y, y + 1.0, lo, hi));
                }
            }
            int y = 0;
            while (y < rows) {
                if (m_Coverage[y] >= 0.999f) {
                    int end = y + 1;
                    while (end < rows && m_Coverage[end] >= 0.999f)
                        ++end;
                    sink.Opaque(column, rowFrom + y, rowFrom + end);
                    y = end;
                } else {
                    if (m_Coverage[y] > 0.0f)
                        sink.Partial(column, rowFrom + y, m_Coverage[y]);
                    ++y;
                }
            }
            continue;
        }
        int opaqueFrom = std::max(rowFrom, static_cast<int>(std::ceil(innerLo)));
        int opaqueTo = std::min(rowTo, static_cast<int>(std::floor(innerHi)));
        if (opaqueTo <= opaqueFrom)
            opaqueFrom = opaqueTo = rowTo;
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
    if (pen.brush().style() != Qt::SolidPattern) {
        StrokeWithQt(painter, geometry, pen, clip);
        return;
    }
    const QColor colour = pen.color();
    if (auto target = DirectImageTarget::For(painter)) {
        const QTransform &toDevice = target->ToDevice();
        if (std::abs(toDevice.m11() - toDevice.m22()) < 1e-9) {
            const double deviceWidth = pen.widthF() * toDevice.m11();
            BuildSegments(geometry, toDevice, pen, deviceWidth);
            ImageSink sink(*target, colour);
            Rasterize(sink, deviceWidth * 0.5,
                      toDevice.mapRect(clip).intersected(target->DeviceClip()));
            return;
        }
    }
    // Any other raster target with a plain scale: the same spans, filled through the painter.
    const QTransform toDevice = painter.deviceTransform();
    QPaintEngine *engine = painter.paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    if (!raster || toDevice.type() > QTransform::TxScale || !(toDevice.m11() > 0)
        || std::abs(toDevice.m11() - toDevice.m22()) > 1e-9) {
        StrokeWithQt(painter, geometry, pen, clip);
        return;
    }
    const double deviceWidth = pen.widthF() * toDevice.m11();
    BuildSegments(geometry, toDevice, pen, deviceWidth);
    QPaintDevice *device = painter.device();
    const double dpr = device->devicePixelRatioF();
    QRectF deviceClip = toDevice.mapRect(clip).intersected(
        QRectF(0, 0, device->width() * dpr, device->height() * dpr));
    if (painter.hasClipping())
        deviceClip = deviceClip.intersected(toDevice.mapRect(painter.clipBoundingRect()));
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    painter.setRenderHint(QPainter::Antialiasing, false);
    PainterSink sink(painter, colour);
    Rasterize(sink, deviceWidth * 0.5, deviceClip);
    painter.restore();
}

} // namespace Qv::Controls::Graphs::Internal
