#include "SeriesDecimator.h"

#include "Internal/ValueSupport.h"
#include "Layout/SeriesMinMaxPyramid.h"
#include "Layout/SeriesWrapCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Qv::Controls::Graphs {

namespace {

// How many pixel columns ahead of the current one the dense walk fetches sample memory, and
// how many samples (2 KB) a column must span for that to pay: narrower columns lie close
// together and the processor's own sequential fetching keeps up.
constexpr double PrefetchColumns = 8;
constexpr double PrefetchMinimumColumnSamples = 256;

class Decimation
{
public:
    Decimation(const SampleArrayPtr &values, const double *times, double t0, double vMax,
               const QRectF &plot, double sx, double sy, Layout::PolylineGeometry &out)
        : m_ValuesArray(values)
        , m_Times(times)
        , m_Values(values->Data())
        , m_T0(t0)
        , m_VMax(vMax)
        , m_PlotX(plot.x())
        , m_PlotY(plot.y())
        , m_Sx(sx)
        , m_InvSx(1.0 / sx)
        , m_Sy(sy)
        , m_Out(out)
    { }

    void AppendSegment(std::size_t from, std::size_t to)
    {
        if (to <= from)
            return; // a lone sample between two wraps draws nothing
        const std::size_t count = to - from + 1;
        // Computed in double and bounded by count before the cast: a segment across a wide gap
        // can span more columns than any integer holds, and the sparse test comes out the same.
        const double rawColumns = std::ceil((m_Times[to] - m_Times[from]) * m_Sx);
        const std::size_t columns = Internal::ClampToInt<std::size_t>(rawColumns, 1, count);
        m_Out.BeginFigure();
        if (count <= 2 * columns) {
            m_Out.Reserve(m_Out.Points().size() + count);
            for (std::size_t i = from; i <= to; ++i)
                Emit(m_Times[i], m_Values[i]);
        } else {
            m_Out.Reserve(m_Out.Points().size() + 4 * columns + 4);
            if (const auto step = SeriesDecimator::TryGetUniformStep(m_Times, from, to))
                AppendUniformDenseSegment(from, to, *step);
            else
                AppendColumnScan(from, to);
        }
        m_Out.Finish();
    }

private:
    void Emit(double t, double v)
    {
        m_Out.Append(QPointF(m_PlotX + (t - m_T0) * m_Sx, m_PlotY + (m_VMax - v) * m_Sy));
    }

    double ColumnBoundary(double t) const
    {
        const double col = std::trunc((t - m_T0) * m_Sx);
        return m_T0 + (col + 1.0) / m_Sx;
    }

    void AppendColumnScan(std::size_t from, std::size_t to)
    {
        std::size_t i = from;
        while (i <= to) {
            const double t = m_Times[i];
            const double a = m_Values[i];
            ++i;
            const double boundary = ColumnBoundary(t);
            double lo = a, hi = a, last = a;
            double tLo = t, tHi = t, tLast = t;
            while (i <= to && m_Times[i] < boundary) {
                const double v = m_Values[i];
                const double tv = m_Times[i];
                ++i;
                last = v;
                tLast = tv;
                if (v < lo) {
                    lo = v;
                    tLo = tv;
                }
                if (v > hi) {
                    hi = v;
                    tHi = tv;
                }
            }
            Emit(t, a);
            const bool finiteEnds = !std::isnan(a) && !std::isnan(last);
            const bool below = finiteEnds && lo < std::min(a, last);
            const bool above = finiteEnds && hi > std::max(a, last);
            if (below && above && tLo > tHi) {
                Emit(tHi, hi);
                Emit(tLo, lo);
            } else {
                if (below)
                    Emit(tLo, lo);
                if (above)
                    Emit(tHi, hi);
            }
            if (tLast > t)
                Emit(tLast, last);
        }
    }

    void AppendUniformDenseSegment(std::size_t from, std::size_t to, double step)
    {
        const auto pyramid = Layout::SeriesMinMaxPyramid::For(m_ValuesArray);
        const double tFrom = m_Times[from];
        // Multiplications by inverses: this loop runs once per pixel column of every series.
        const double invStep = 1.0 / step;
        const auto firstIndexOf = [&](double column) {
            const double boundary = m_T0 + column * m_InvSx;
            return static_cast<double>(from) + std::ceil((boundary - tFrom) * invStep - 1e-9);
        };
        // The edges of wide columns lie far apart in memory: fetch the edge a few columns on
        // while this one is worked out.
        const bool prefetch = m_InvSx * invStep >= PrefetchMinimumColumnSamples;
        std::size_t i = from;
        while (i <= to) {
            const double col = std::trunc((m_Times[i] - m_T0) * m_Sx);
            if (prefetch) {
                const double ahead = firstIndexOf(col + 1.0 + PrefetchColumns);
                if (ahead >= 0.0 && ahead <= static_cast<double>(to))
                    pyramid->Prefetch(static_cast<std::size_t>(ahead));
            }
            const double rawNext = firstIndexOf(col + 1.0);
            const std::size_t next = Internal::ClampToInt<std::size_t>(rawNext, i + 1, to + 1);
            const double a = m_Values[i];
            const double last = m_Values[next - 1];
            const auto [lo, hi] = pyramid->Query(i, next);
            Emit(m_Times[i], a);
            const bool finiteEnds = !std::isnan(a) && !std::isnan(last);
            const bool below = finiteEnds && lo < std::min(a, last);
            const bool above = finiteEnds && hi > std::max(a, last);
            if (below || above) {
                const double tc
                    = std::clamp(m_T0 + (col + 0.5) * m_InvSx, m_Times[i], m_Times[next - 1]);
                if (below && above && (a - lo) > (hi - a)) {
                    Emit(tc, hi);
                    Emit(tc, lo);
                } else {
                    if (below)
                        Emit(tc, lo);
                    if (above)
                        Emit(tc, hi);
                }
            }
            if (next - 1 != i)
                Emit(m_Times[next - 1], last);
            i = next;
        }
    }

    const SampleArrayPtr &m_ValuesArray;
    const double *m_Times;
    const double *m_Values;
    double m_T0;
    double m_VMax;
    double m_PlotX;
    double m_PlotY;
    double m_Sx;
    double m_InvSx;
    double m_Sy;
    Layout::PolylineGeometry &m_Out;
};

} // namespace

std::optional<double> SeriesDecimator::TryGetUniformStep(const double *times, std::size_t from,
                                                         std::size_t to)
{
    if (to <= from)
        return std::nullopt;
    const double step = times[from + 1] - times[from];
    if (!(step > 0.0))
        return std::nullopt;
    const std::size_t k = to - from;
    const double tolerance = step * 1e-6 * static_cast<double>(k);
    if (!(std::abs(times[to] - times[from] - step * static_cast<double>(k)) <= tolerance))
        return std::nullopt;
    for (std::uint64_t j = 1; j <= 7; ++j) {
        const std::uint64_t p = (static_cast<std::uint64_t>(k) * j) / 8;
        if (!(std::abs(times[from + p] - times[from] - static_cast<double>(p) * step) <= tolerance))
            return std::nullopt;
    }
    return step;
}

void SeriesDecimator::DecimateInto(const SampleArrayPtr &times, const SampleArrayPtr &values,
                                   const std::optional<WrapRange> &wrapRange, double t0, double t1,
                                   const QRectF &plotRect, double vMin, double vMax,
                                   Layout::PolylineGeometry &out)
{
    if (!times || !values)
        return;
    const std::size_t n = std::min(times->Size(), values->Size());
    if (n < 2 || !(t0 < t1) || !(vMin < vMax) || !(plotRect.width() > 0.0)
        || !(plotRect.height() > 0.0))
        return;
    const std::span<const double> ts = times->Values().first(n);
    const auto lower = std::lower_bound(ts.begin(), ts.end(), t0);
    const std::ptrdiff_t e = lower - ts.begin();
    const std::ptrdiff_t first0 = std::max<std::ptrdiff_t>(0, e - 1);
    const auto upper = std::upper_bound(ts.begin(), ts.end(), t1);
    const std::ptrdiff_t f = (upper - ts.begin()) - 1;
    const std::ptrdiff_t last = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(n) - 1, f + 1);
    if (last - first0 <= 0)
        return;
    const double sx = plotRect.width() / (t1 - t0);
    const double sy = plotRect.height() / (vMax - vMin);
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return;

    Decimation decimation(values, ts.data(), t0, vMax, plotRect, sx, sy, out);
    std::size_t first = static_cast<std::size_t>(first0);
    const std::size_t lastIndex = static_cast<std::size_t>(last);
    if (wrapRange) {
        const auto crossings
            = Layout::SeriesWrapCrossings::For(values, (wrapRange->Max - wrapRange->Min) * 0.5);
        auto it = std::lower_bound(crossings->begin(), crossings->end(),
                                   static_cast<std::int64_t>(first) + 1,
                                   [](std::int32_t c, std::int64_t v) { return c < v; });
        for (; it != crossings->end() && static_cast<std::size_t>(*it) <= lastIndex; ++it) {
            const std::size_t c = static_cast<std::size_t>(*it);
            decimation.AppendSegment(first, c - 1);
            first = c;
        }
    }
    decimation.AppendSegment(first, lastIndex);
}

std::vector<std::vector<QPointF>>
SeriesDecimator::Decimate(const SampleArrayPtr &times, const SampleArrayPtr &values,
                          const std::optional<WrapRange> &wrapRange, double t0, double t1,
                          const QRectF &plotRect, double vMin, double vMax)
{
    Layout::PolylineGeometry geometry;
    DecimateInto(times, values, wrapRange, t0, t1, plotRect, vMin, vMax, geometry);
    std::vector<std::vector<QPointF>> result;
    result.reserve(geometry.FigureCount());
    for (std::size_t i = 0; i < geometry.FigureCount(); ++i) {
        const auto figure = geometry.Figure(i);
        result.emplace_back(figure.begin(), figure.end());
    }
    return result;
}

} // namespace Qv::Controls::Graphs
