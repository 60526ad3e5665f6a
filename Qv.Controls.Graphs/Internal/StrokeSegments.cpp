#include "StrokeSegments.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Qv::Controls::Graphs::Internal {

namespace {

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

// The point at t of a→b, exactly a and b at the ends, so neighbouring segments keep their joint.
QPointF Along(const QPointF &a, const QPointF &b, double t)
{
    return t <= 0 ? a : t >= 1 ? b : a + (b - a) * t;
}

StrokeSegment MakeSegment(const QPointF &a, const QPointF &b, double dashStart, double length)
{
    StrokeSegment s{};
    s.X0 = a.x();
    s.Y0 = a.y();
    s.X1 = b.x();
    s.Y1 = b.y();
    s.MinX = std::min(s.X0, s.X1);
    s.MaxX = std::max(s.X0, s.X1);
    s.DashStart = dashStart;
    s.Length = length;
    return s;
}

} // namespace

double WrapDashPosition(double x, double period)
{
    if (x < period)
        return x;
    // Both as significand × 2^(exponent - 1075); x mod period is then the significands' integer
    // remainder at the period's scale, exact, and exactly a double.
    constexpr std::uint64_t Fraction = (std::uint64_t{1} << 52) - 1;
    const auto xBits = std::bit_cast<std::uint64_t>(x);
    const auto periodBits = std::bit_cast<std::uint64_t>(period);
    const auto xExponent = static_cast<int>(xBits >> 52);
    const auto periodExponent = static_cast<int>(periodBits >> 52);
    // Far apart (or x not finite), the shifted significand would not fit; a period near the
    // smallest doubles would not scale back as a normal number.
    if (xExponent - periodExponent > 10 || periodExponent <= 53 || xExponent >= 2047)
        return std::fmod(x, period);
    const std::uint64_t xSignificand = (xBits & Fraction) | (Fraction + 1);
    const std::uint64_t periodSignificand = (periodBits & Fraction) | (Fraction + 1);
    const std::uint64_t remainder
        = (xSignificand << (xExponent - periodExponent)) % periodSignificand;
    const auto scale = std::bit_cast<double>(static_cast<std::uint64_t>(periodExponent - 52) << 52);
    return static_cast<double>(remainder) * scale;
}

void StrokeSegment::Prepare(double radius)
{
    Dx = X1 - X0;
    Dy = Y1 - Y0;
    L2 = Dx * Dx + Dy * Dy;
    RL = radius * (Length > 0 ? Length : std::sqrt(L2));
    InvDx = Dx != 0.0 ? 1.0 / Dx : 0.0;
    InvDy = Dy != 0.0 ? 1.0 / Dy : 0.0;
}

void StrokeSegmentBuilder::ReadDashPattern(const QPen &pen, double deviceWidth)
{
    m_Dashes.clear();
    m_Period = 0;
    m_PatternStart = 0;
    if (pen.style() == Qt::SolidLine)
        return;
    const QList<qreal> lengths = pen.dashPattern();
    double at = 0;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        const double length = std::max<qreal>(0.0, lengths[i] * deviceWidth);
        if (i % 2 == 0)
            m_Dashes.push_back({at, at + length});
        at += length;
    }
    // A pattern of nothing draws solid.
    if (!(at > 1e-3)) {
        m_Dashes.clear();
        return;
    }
    m_Period = at;
    m_PatternStart = std::fmod(pen.dashOffset() * deviceWidth, m_Period);
    if (m_PatternStart < 0)
        m_PatternStart += m_Period;
}

// Segments of one unbroken stretch; the dash pattern runs on through them and starts anew with
// the next stretch.
void StrokeSegmentBuilder::AddStretch(const std::vector<QPointF> &points)
{
    if (points.size() < 2)
        return;
    const bool dashed = m_Period > 0;
    double dashAt = m_PatternStart;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF &from = points[i];
        const QPointF &to = points[i + 1];
        // Only the part near the clip is kept: far-off coordinates would lose precision in the
        // slices, and what lies outside is never drawn.
        double t0, t1;
        const bool near = ClipSegment(from, to, m_WidenedClip, t0, t1);
        // Solid segments learn their length when prepared; dashes need it here, where the
        // pattern moves on along the line also outside the clip.
        if (!dashed) {
            if (near)
                m_Segments.push_back(MakeSegment(Along(from, to, t0), Along(from, to, t1), 0, 0));
            continue;
        }
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        if (near) {
            const double start = t0 > 0 ? WrapDashPosition(dashAt + length * t0, m_Period) : dashAt;
            m_Segments.push_back(
                MakeSegment(Along(from, to, t0), Along(from, to, t1), start, length * (t1 - t0)));
        }
        dashAt = WrapDashPosition(dashAt + length, m_Period);
    }
}

void StrokeSegmentBuilder::Build(const Layout::PolylineGeometry &geometry,
                                 const QTransform &toDevice, const QPen &pen, double deviceWidth,
                                 const QRectF &deviceClip)
{
    const double reach = deviceWidth + 2;
    m_WidenedClip = deviceClip.adjusted(-reach, -reach, reach, reach);
    m_Segments.clear();
    // At most a segment per point: a first frame grows the scratch once instead of copying it
    // as it doubles.
    m_Segments.reserve(geometry.Points().size());
    ReadDashPattern(pen, deviceWidth);
    for (std::size_t f = 0; f < geometry.FigureCount(); ++f) {
        m_Device.clear();
        for (const QPointF &p : geometry.Figure(f)) {
            const QPointF d = toDevice.map(p);
            // A point that cannot be drawn breaks the line, as a missing sample does.
            if (!std::isfinite(d.x()) || !std::isfinite(d.y())) {
                AddStretch(m_Device);
                m_Device.clear();
                continue;
            }
            m_Device.push_back(d);
        }
        AddStretch(m_Device);
    }
}

void StrokeSegmentBuilder::CutDashes(std::span<const StrokeSegment> segments, double fromX,
                                     double toX, std::vector<StrokeSegment> &dashes) const
{
    for (const StrokeSegment &s : segments) {
        // The stretch of the segment, by arc length, whose x lies in the range.
        double ta = 0, tb = 1;
        const double dx = s.X1 - s.X0;
        if (dx != 0) {
            ta = (fromX - s.X0) / dx;
            tb = (toX - s.X0) / dx;
            if (ta > tb)
                std::swap(ta, tb);
            ta = std::max(ta, 0.0);
            tb = std::min(tb, 1.0);
            if (ta > tb)
                continue;
        } else if (s.X0 < fromX || s.X0 > toX) {
            continue;
        }
        const double length = s.Length;
        const double from = s.DashStart + ta * length;
        const double to = s.DashStart + tb * length;
        const auto at = [&](double u) {
            const double t = length > 0 ? (u - s.DashStart) / length : 0.0;
            return QPointF(s.X0 + (s.X1 - s.X0) * t, s.Y0 + (s.Y1 - s.Y0) * t);
        };
        for (double period = std::floor(from / m_Period) * m_Period; period <= to;
             period += m_Period) {
            for (const Dash &dash : m_Dashes) {
                const double u0 = std::max(period + dash.From, s.DashStart);
                const double u1 = std::min(period + dash.To, s.DashStart + length);
                if (u1 < from || u0 > to || u0 > u1)
                    continue;
                // A dash cut to nothing at a joint belongs to the neighbouring segment; a dot
                // of the pattern itself is drawn as its caps.
                if (u0 == u1 && dash.From != dash.To && length > 0)
                    continue;
                dashes.push_back(MakeSegment(at(u0), at(u1), 0, u1 - u0));
            }
        }
    }
}

} // namespace Qv::Controls::Graphs::Internal
