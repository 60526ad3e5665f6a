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

constexpr int SubSamples = 3;
// Segments in one column beyond which it is drawn as a texture.
constexpr std::size_t CrowdedColumn = 24;
constexpr double Inf = std::numeric_limits<double>::infinity();

#if defined(__GNUC__)
#define QV_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define QV_ALWAYS_INLINE inline
#endif

// The slice of the capsule around a segment (its round-capped stroke) on the vertical line x.
QV_ALWAYS_INLINE bool CapsuleSlice(const StrokeRasterizer::Segment &s, double x, double r,
                                   double r2, double &lo, double &hi)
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

// Where a dash pattern stands: the entry and what is left of it (even entries draw).
struct DashState
{
    qsizetype Index;
    double Left;
    bool On() const { return Index % 2 == 0; }
};

void Advance(DashState &state, double length, const QList<qreal> &pattern, double period)
{
    if (!(length > 0))
        return;
    if (length > period)
        length = std::fmod(length, period) + period;
    while (length > state.Left) {
        length -= state.Left;
        state.Index = (state.Index + 1) % pattern.size();
        state.Left = pattern[state.Index];
    }
    state.Left -= length;
}

// The part of a→b inside rect as parameters t0 ≤ t1 in [0, 1]; false when none (Liang-Barsky).
bool ClipSegment(const QPointF &a, const QPointF &b, const QRectF &rect, double &t0, double &t1)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4]
        = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    t0 = 0;
    t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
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
                                     double deviceWidth, const QRectF &deviceClip)
{
    const double reach = deviceWidth + 2;
    const QRectF widenedClip = deviceClip.adjusted(-reach, -reach, reach, reach);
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
        // Only the part of each segment inside the (widened) clip is cut: the rest just moves
        // the pattern on, so a segment that runs far off the plot costs nothing.
        DashState state{0, pattern[0]};
        Advance(state, std::fmod(pen.dashOffset() * deviceWidth, patternLength), pattern,
                patternLength);
        m_Piece.clear();
        const auto flush = [this] {
            if (!m_Piece.empty())
                AddPiece(m_Piece);
            m_Piece.clear();
        };
        if (state.On() && !m_Device.empty())
            m_Piece.push_back(m_Device[0]);
        for (std::size_t i = 0; i + 1 < m_Device.size(); ++i) {
            const QPointF a = m_Device[i];
            const QPointF b = m_Device[i + 1];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            double t0 = 0, t1 = 1;
            if (!ClipSegment(a, b, widenedClip, t0, t1)) {
                flush();
                Advance(state, length, pattern, patternLength);
                if (state.On())
                    m_Piece.push_back(b);
                continue;
            }
            const QPointF va = a + (b - a) * t0;
            const QPointF vb = a + (b - a) * t1;
            if (t0 > 0) {
                if (state.On())
                    m_Piece.push_back(va);
                flush();
                Advance(state, length * t0, pattern, patternLength);
                if (state.On())
                    m_Piece.push_back(va);
            }
            QPointF p = va;
            double rest = length * (t1 - t0);
            while (rest > state.Left) {
                const double t = state.Left / rest;
                const QPointF cut(p.x() + (vb.x() - p.x()) * t, p.y() + (vb.y() - p.y()) * t);
                if (state.On()) {
                    m_Piece.push_back(cut);
                    flush();
                } else {
                    m_Piece.clear();
                    m_Piece.push_back(cut);
                }
                rest -= state.Left;
                p = cut;
                state.Index = (state.Index + 1) % pattern.size();
                state.Left = pattern[state.Index];
            }
            state.Left -= rest;
            if (state.On())
                m_Piece.push_back(vb);
            if (t1 < 1) {
                flush();
                Advance(state, length * (1 - t1), pattern, patternLength);
                if (state.On())
                    m_Piece.push_back(b);
            }
        }
        if (state.On())
            flush();
    }
}

template<class Sink>
void StrokeRasterizer::RasterizeCrowdedColumn(Sink &sink, int column, std::size_t windowStart,
                                              double r, double top, double bottom, int rowMin,
                                              int rowEnd)
{
    const double left = column;
    const double right = column + 1.0;
    const int rows = rowEnd - rowMin;
    if (rows <= 0)
        return;
    m_Coverage.assign(static_cast<std::size_t>(rows) + 1, 0.0f);
    int touchedFrom = rows, touchedTo = 0;
    for (std::size_t i = windowStart; i < m_Segments.size(); ++i) {
        const Segment &seg = m_Segments[i];
        if (seg.MinX - r > right)
            break;
        if (seg.MaxX + r < left)
            continue;
        double ya, yb, hw;
        if (seg.Dx == 0.0) {
            ya = std::min(seg.Y0, seg.Y1);
            yb = std::max(seg.Y0, seg.Y1);
            hw = r;
        } else {
            const double xa = std::max(seg.MinX, left - r);
            const double xb = std::min(seg.MaxX, right + r);
            const double y0 = seg.Y0 + (xa - seg.X0) * seg.Dy * seg.InvDx;
            const double y1 = seg.Y0 + (xb - seg.X0) * seg.Dy * seg.InvDx;
            ya = std::min(y0, y1);
            yb = std::max(y0, y1);
            hw = std::min(seg.RL * std::abs(seg.InvDx), 2.0 * r);
        }
        const double lo = std::max(ya - hw, top) - rowMin;
        const double hi = std::min(yb + hw, bottom) - rowMin;
        if (!(lo < hi))
            continue;
        // A narrow segment (a vertical run) covers only its share of the column's width.
        const double weight = seg.MaxX - seg.MinX >= 1.0
                                  ? 1.0
                                  : std::min(1.0, Overlap(left, right, seg.MinX - r, seg.MaxX + r));
        const int a = std::max(0, static_cast<int>(std::floor(lo)));
        const int b = std::min(rows - 1, static_cast<int>(std::floor(hi)));
        touchedFrom = std::min(touchedFrom, a);
        touchedTo = std::max(touchedTo, b + 1);
        for (int y = a; y <= b; ++y)
            m_Coverage[y] += static_cast<float>(weight * Overlap(y, y + 1.0, lo, hi));
    }
    int y = touchedFrom;
    while (y < touchedTo) {
        if (m_Coverage[y] >= 0.999f) {
            int end = y + 1;
            while (end < touchedTo && m_Coverage[end] >= 0.999f)
                ++end;
            sink.Opaque(column, rowMin + y, rowMin + end);
            y = end;
        } else {
            if (m_Coverage[y] > 0.0f)
                sink.Partial(column, rowMin + y, std::min(1.0f, m_Coverage[y]));
            ++y;
        }
    }
}

template<class Sink>
void StrokeRasterizer::Rasterize(Sink &sink, double r, const QRectF &clip)
{
    if (m_Segments.empty() || clip.isEmpty())
        return;
    // Segments of x-monotone polylines come ordered by x; anything else is ordered here.
    bool ordered = true;
    for (std::size_t i = 1; i < m_Segments.size() && ordered; ++i)
        ordered = m_Segments[i - 1].MinX <= m_Segments[i].MinX
                  && m_Segments[i - 1].MaxX <= m_Segments[i].MaxX;
    if (!ordered) {
        std::sort(m_Segments.begin(), m_Segments.end(),
                  [](const Segment &a, const Segment &b) { return a.MinX < b.MinX; });
    }

    const double r2 = r * r;
    double spanMin = Inf, spanMax = -Inf;
    for (Segment &s : m_Segments) {
        s.Dx = s.X1 - s.X0;
        s.Dy = s.Y1 - s.Y0;
        s.L2 = s.Dx * s.Dx + s.Dy * s.Dy;
        s.RL = r * std::sqrt(s.L2);
        s.InvDx = s.Dx != 0.0 ? 1.0 / s.Dx : 0.0;
        s.InvDy = s.Dy != 0.0 ? 1.0 / s.Dy : 0.0;
        spanMin = std::min(spanMin, s.MinX);
        spanMax = std::max(spanMax, s.MaxX);
    }
    const double top = clip.top();
    const double bottom = clip.bottom();
    const int firstColumn = static_cast<int>(std::floor(std::max(clip.left(), spanMin - r)));
    const int endColumn = static_cast<int>(std::ceil(std::min(clip.right(), spanMax + r)));
    const int rowMin = static_cast<int>(std::floor(top));
    const int rowEnd = static_cast<int>(std::ceil(bottom));

    // Segments before the window end left of the current column.
    std::size_t windowStart = 0;
    // The union of the stroke's slices at one sub-column position, as sorted disjoint runs.
    const auto gather = [&](std::vector<Interval> &list, double x) {
        list.clear();
        if (x < clip.left() || x > clip.right())
            return;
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
            // Neighbouring segments share a joint, so a slice usually extends the last run.
            if (!list.empty() && lo <= list.back().Hi && hi >= list.back().Lo) {
                list.back().Lo = std::min(list.back().Lo, lo);
                list.back().Hi = std::max(list.back().Hi, hi);
            } else {
                list.push_back({lo, hi});
            }
        }
        if (list.size() > 1) {
            // Runs along one stretch arrive in order, up or down; only a mix needs sorting.
            const auto byLo = [](const Interval &a, const Interval &b) {
                return a.Lo < b.Lo;
            };
            if (std::is_sorted(list.rbegin(), list.rend(), byLo))
                std::reverse(list.begin(), list.end());
            else if (!std::is_sorted(list.begin(), list.end(), byLo))
                std::sort(list.begin(), list.end(), byLo);
            std::size_t out = 0;
            for (std::size_t k = 1; k < list.size(); ++k) {
                if (list[k].Lo <= list[out].Hi)
                    list[out].Hi = std::max(list[out].Hi, list[k].Hi);
                else
                    list[++out] = list[k];
            }
            list.resize(out + 1);
        }
    };

    auto &lists = m_SubSamples;
    for (int column = firstColumn; column < endColumn; ++column) {
        const double left = column;
        while (windowStart < m_Segments.size() && m_Segments[windowStart].MaxX + r < left)
            ++windowStart;
        // A column crossed by many segments (a dashed stretch of dense data) is a texture:
        // each segment's vertical extent in the column is summed into the rows, without the
        // sub-columns, which would cost a slice per segment each.
        std::size_t crowd = 0;
        for (std::size_t i = windowStart; i < m_Segments.size() && crowd <= CrowdedColumn; ++i) {
            if (m_Segments[i].MinX - r > left + 1.0)
                break;
            ++crowd;
        }
        if (crowd > CrowdedColumn) {
            RasterizeCrowdedColumn(sink, column, windowStart, r, top, bottom, rowMin, rowEnd);
            continue;
        }
        // The outer sub-columns first: where both see one run with nearly the same ends, the
        // inner ones lie between them (the edges are straight within a column).
        gather(lists[0], left + 0.5 / SubSamples);
        gather(lists[SubSamples - 1], left + (SubSamples - 0.5) / SubSamples);
        const auto &first = lists[0];
        const auto &last = lists[SubSamples - 1];
        if (first.size() == 1 && last.size() == 1 && std::abs(first[0].Lo - last[0].Lo) < 0.3
            && std::abs(first[0].Hi - last[0].Hi) < 0.3) {
            for (int s = 1; s < SubSamples - 1; ++s) {
                const double t = static_cast<double>(s) / (SubSamples - 1);
                lists[s].assign(1, Interval{first[0].Lo + (last[0].Lo - first[0].Lo) * t,
                                            first[0].Hi + (last[0].Hi - first[0].Hi) * t});
            }
        } else {
            for (int s = 1; s < SubSamples - 1; ++s)
                gather(lists[s], left + (s + 0.5) / SubSamples);
        }

        bool multiple = false;
        bool allCovered = true;
        bool anyCover = false;
        double minLo = Inf, maxHi = -Inf, innerLo = -Inf, innerHi = Inf;
        for (int s = 0; s < SubSamples; ++s) {
            const auto &list = lists[s];
            if (list.empty()) {
                allCovered = false;
                continue;
            }
            anyCover = true;
            multiple = multiple || list.size() > 1;
            minLo = std::min(minLo, list.front().Lo);
            maxHi = std::max(maxHi, list.back().Hi);
            innerLo = std::max(innerLo, list.front().Lo);
            innerHi = std::min(innerHi, list.front().Hi);
        }
        if (!anyCover)
            continue;
        const int rowFrom = std::max(rowMin, static_cast<int>(std::floor(minLo)));
        const int rowTo = std::min(rowEnd, static_cast<int>(std::ceil(maxHi)));
        if (rowTo <= rowFrom)
            continue;

        if (multiple || !allCovered) {
            // Several runs in a column (dashes along a vertical stretch) or a column the line
            // only partly crosses: sum each sub-column's runs into the rows, then emit runs.
            const int rows = rowTo - rowFrom;
            m_Coverage.assign(static_cast<std::size_t>(rows) + 1, 0.0f);
            const float weight = 1.0f / SubSamples;
            for (int s = 0; s < SubSamples; ++s) {
                for (const Interval &run : lists[s]) {
                    const double lo = run.Lo - rowFrom;
                    const double hi = run.Hi - rowFrom;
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

        // One run per sub-column: the rows all of them cover are one opaque fill, the few rows
        // at either end are blended by their coverage.
        const auto coverage = [&](int y) {
            double sum = 0;
            for (int s = 0; s < SubSamples; ++s)
                sum += Overlap(y, y + 1.0, lists[s][0].Lo, lists[s][0].Hi);
            return sum / SubSamples;
        };
        int opaqueFrom = std::max(rowFrom, static_cast<int>(std::ceil(innerLo)));
        int opaqueTo = std::min(rowTo, static_cast<int>(std::floor(innerHi)));
        if (opaqueTo <= opaqueFrom)
            opaqueFrom = opaqueTo = rowTo;
        for (int y = rowFrom; y < opaqueFrom; ++y)
            sink.Partial(column, y, coverage(y));
        if (opaqueFrom < opaqueTo)
            sink.Opaque(column, opaqueFrom, opaqueTo);
        for (int y = opaqueTo; y < rowTo; ++y)
            sink.Partial(column, y, coverage(y));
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
            const QRectF deviceClip = toDevice.mapRect(clip).intersected(target->DeviceClip());
            BuildSegments(geometry, toDevice, pen, deviceWidth, deviceClip);
            ImageSink sink(*target, colour);
            Rasterize(sink, deviceWidth * 0.5, deviceClip);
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
    QPaintDevice *device = painter.device();
    const double dpr = device->devicePixelRatioF();
    QRectF deviceClip = toDevice.mapRect(clip).intersected(
        QRectF(0, 0, device->width() * dpr, device->height() * dpr));
    if (painter.hasClipping())
        deviceClip = deviceClip.intersected(toDevice.mapRect(painter.clipBoundingRect()));
    BuildSegments(geometry, toDevice, pen, deviceWidth, deviceClip);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    painter.setRenderHint(QPainter::Antialiasing, false);
    PainterSink sink(painter, colour);
    Rasterize(sink, deviceWidth * 0.5, deviceClip);
    painter.restore();
}

} // namespace Qv::Controls::Graphs::Internal
