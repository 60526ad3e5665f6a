#include "StrokeSegments.h"

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs::Internal {

namespace {

// Where a dash pattern stands: the entry and what is left of it (even entries draw).
struct DashState
{
    qsizetype Index;
    double Left;
    bool On() const { return Index % 2 == 0; }
    void Next(const QList<qreal> &lengths)
    {
        Index = (Index + 1) % lengths.size();
        Left = lengths[Index];
    }
};

void Advance(DashState &state, double length, const QList<qreal> &lengths, double period)
{
    if (!(length > 0))
        return;
    if (length > period)
        length = std::fmod(length, period) + period;
    while (length > state.Left) {
        length -= state.Left;
        state.Next(lengths);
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

} // namespace

void StrokeSegment::Prepare(double radius)
{
    Dx = X1 - X0;
    Dy = Y1 - Y0;
    L2 = Dx * Dx + Dy * Dy;
    RL = radius * std::sqrt(L2);
    InvDx = Dx != 0.0 ? 1.0 / Dx : 0.0;
    InvDy = Dy != 0.0 ? 1.0 / Dy : 0.0;
}

StrokeSegmentBuilder::DashPattern StrokeSegmentBuilder::DeviceDashPattern(const QPen &pen,
                                                                          double deviceWidth)
{
    DashPattern pattern;
    if (pen.style() == Qt::SolidLine)
        return pattern;
    pattern.Lengths = pen.dashPattern();
    for (qreal &d : pattern.Lengths) {
        d = std::max<qreal>(0.0, d * deviceWidth);
        pattern.Period += d;
    }
    // A pattern of nothing draws solid.
    if (pattern.Lengths.isEmpty() || !(pattern.Period > 1e-3)) {
        pattern.Lengths.clear();
        return pattern;
    }
    pattern.Offset = std::fmod(pen.dashOffset() * deviceWidth, pattern.Period);
    return pattern;
}

void StrokeSegmentBuilder::AddPiece(const std::vector<QPointF> &piece)
{
    const auto add = [this](const QPointF &from, const QPointF &to) {
        // Only the part near the clip is kept: far-off coordinates would lose precision in
        // the slices, and what lies outside is never drawn.
        double t0, t1;
        if (!ClipSegment(from, to, m_WidenedClip, t0, t1))
            return;
        const QPointF a = t0 > 0 ? from + (to - from) * t0 : from;
        const QPointF b = t1 < 1 ? from + (to - from) * t1 : to;
        StrokeSegment s{};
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

// Cuts one figure into dashes by arc length; the pattern starts anew on every figure.
void StrokeSegmentBuilder::AddDashes(const std::vector<QPointF> &figure, const DashPattern &pattern)
{
    const QList<qreal> &lengths = pattern.Lengths;
    DashState state{0, lengths[0]};
    Advance(state, pattern.Offset, lengths, pattern.Period);
    m_Piece.clear();
    const auto flush = [this] {
        if (!m_Piece.empty())
            AddPiece(m_Piece);
        m_Piece.clear();
    };
    if (state.On() && !figure.empty())
        m_Piece.push_back(figure[0]);
    for (std::size_t i = 0; i + 1 < figure.size(); ++i) {
        const QPointF a = figure[i];
        const QPointF b = figure[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        double t0 = 0, t1 = 1;
        if (!ClipSegment(a, b, m_WidenedClip, t0, t1)) {
            flush();
            Advance(state, length, lengths, pattern.Period);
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
            Advance(state, length * t0, lengths, pattern.Period);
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
            state.Next(lengths);
        }
        state.Left -= rest;
        if (state.On())
            m_Piece.push_back(vb);
        if (t1 < 1) {
            flush();
            Advance(state, length * (1 - t1), lengths, pattern.Period);
            if (state.On())
                m_Piece.push_back(b);
        }
    }
    if (state.On())
        flush();
}

void StrokeSegmentBuilder::Build(const Layout::PolylineGeometry &geometry,
                                 const QTransform &toDevice, const QPen &pen, double deviceWidth,
                                 const QRectF &deviceClip)
{
    const double reach = deviceWidth + 2;
    m_WidenedClip = deviceClip.adjusted(-reach, -reach, reach, reach);
    m_Segments.clear();
    const DashPattern pattern = DeviceDashPattern(pen, deviceWidth);
    const auto addStretch = [&] {
        if (m_Device.size() < 2)
            return;
        if (pattern.Lengths.isEmpty())
            AddPiece(m_Device);
        else
            AddDashes(m_Device, pattern);
    };
    for (std::size_t f = 0; f < geometry.FigureCount(); ++f) {
        m_Device.clear();
        for (const QPointF &p : geometry.Figure(f)) {
            const QPointF d = toDevice.map(p);
            // A point that cannot be drawn breaks the line, as a missing sample does.
            if (!std::isfinite(d.x()) || !std::isfinite(d.y())) {
                addStretch();
                m_Device.clear();
                continue;
            }
            m_Device.push_back(d);
        }
        addStretch();
    }
}

} // namespace Qv::Controls::Graphs::Internal
