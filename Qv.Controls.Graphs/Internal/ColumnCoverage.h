#pragma once

#include "DirectImageTarget.h"
#include "StrokeSegments.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__GNUC__)
#define QV_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define QV_ALWAYS_INLINE inline
#endif

namespace Qv::Controls::Graphs::Internal {

// The slice of the capsule around a segment (its round-capped stroke) on the vertical line x;
// false when the line misses it. Without its start cap when the caller has the same cap from
// the segment before, which ends where this one starts.
QV_ALWAYS_INLINE bool CapsuleSlice(const StrokeSegment &s, double x, double r, double r2,
                                   bool startCap, double &lo, double &hi)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    bool any = false;
    lo = Inf;
    hi = -Inf;
    const double d0 = x - s.X0;
    if (startCap && d0 * d0 <= r2) {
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

#undef QV_ALWAYS_INLINE

// floor and ceil for values well inside int's range: the library's calls cost several times
// more without the rounding instructions of newer processors.
inline int FloorToInt(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i);
}
inline int CeilToInt(double v)
{
    const int i = static_cast<int>(v);
    return i + (v > i);
}

// The length of [a0, a1] that lies inside [b0, b1].
inline double Overlap(double a0, double a1, double b0, double b1)
{
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// out[i] += weight * in[i] for count rows, each row rounded as on its own: a whole column of a
// dense series passes through here.
void AddScaledRows(float *out, const float *in, int count, float weight);

// Rows [From, To) of one device column.
struct RowSpan
{
    int From = 0;
    int To = 0;
};

// Coverage summed per row of one device column, for columns whose stroke is not a single run.
class RowCoverage final
{
public:
    // Starts a column of rows [rowFrom, rowFrom + rows), none covered.
    void Reset(int rowFrom, int rows)
    {
        // Emit left every row cleared.
        if (m_Coverage.size() < static_cast<std::size_t>(rows) + 1)
            m_Coverage.resize(static_cast<std::size_t>(rows) + 1, 0.0f);
        m_RowFrom = rowFrom;
        m_Rows = rows;
        m_TouchedFrom = rows;
        m_TouchedTo = 0;
    }

    // Rows [from, to) that nothing is summed into until the next call, because lines drawn
    // later cover them opaquely; from >= to hides none.
    void Hide(RowSpan hidden)
    {
        m_Hidden = hidden.From < hidden.To ? hidden : RowSpan{NoRow, NoRow};
    }

    // Whether nothing summed into the device rows [rowFrom, rowTo) would show: they lie outside
    // the column or all hidden.
    bool Hides(int rowFrom, int rowTo) const
    {
        const int from = std::max(rowFrom - m_RowFrom, 0);
        const int to = std::min(rowTo - m_RowFrom, m_Rows);
        return from >= to || IsHidden(from, to);
    }

    // Adds weight × the part of each row inside [lo, hi) (in device rows).
    void Add(double lo, double hi, double weight)
    {
        lo -= m_RowFrom;
        hi -= m_RowFrom;
        const int a = std::max(0, static_cast<int>(std::floor(lo)));
        const int b = std::min(m_Rows - 1, static_cast<int>(std::floor(hi)));
        if (b < a || IsHidden(a, b + 1))
            return;
        m_TouchedFrom = std::min(m_TouchedFrom, a);
        m_TouchedTo = std::max(m_TouchedTo, b + 1);
        const auto w = static_cast<float>(weight);
        if (a == b) {
            m_Coverage[a] += static_cast<float>(weight * Overlap(a, a + 1.0, lo, hi));
            return;
        }
        // The end rows in part, the rows between whole.
        if (!IsHidden(a, a + 1))
            m_Coverage[a] += static_cast<float>(weight * (a + 1.0 - std::max(lo, double(a))));
        ForVisible(a + 1, b, [&](int from, int to) {
            for (int y = from; y < to; ++y)
                m_Coverage[y] += w;
        });
        if (!IsHidden(b, b + 1))
            m_Coverage[b] += static_cast<float>(weight * (std::min(hi, b + 1.0) - b));
    }

    // Adds weight × values[i] to the row firstRow + i, for the rows in [rowFrom, rowTo).
    void AddRows(const float *values, int firstRow, int valueCount, int rowFrom, int rowTo,
                 float weight)
    {
        const int from = std::max({rowFrom, firstRow, m_RowFrom}) - m_RowFrom;
        const int to = std::min({rowTo, firstRow + valueCount, m_RowFrom + m_Rows}) - m_RowFrom;
        if (from >= to || IsHidden(from, to))
            return;
        m_TouchedFrom = std::min(m_TouchedFrom, from);
        m_TouchedTo = std::max(m_TouchedTo, to);
        ForVisible(from, to, [&](int visibleFrom, int visibleTo) {
            AddValues(values + (visibleFrom + m_RowFrom - firstRow), visibleFrom, visibleTo,
                      weight);
        });
    }

    // Hands the covered rows to the sink: runs of fully covered rows as one opaque fill, the
    // others blended by their coverage. Clears them on the way, for the next column.
    template<class Sink>
    void Emit(Sink &sink, int column)
    {
        if (m_TouchedFrom < m_TouchedTo) {
            // Hidden rows hold nothing, so the rows either side of them are walked apart.
            const int hiddenFrom
                = std::clamp(m_Hidden.From - m_RowFrom, m_TouchedFrom, m_TouchedTo);
            const int hiddenTo = std::clamp(m_Hidden.To - m_RowFrom, hiddenFrom, m_TouchedTo);
            EmitRows(sink, column, m_TouchedFrom, hiddenFrom);
            EmitRows(sink, column, hiddenTo, m_TouchedTo);
        }
        m_TouchedFrom = m_TouchedTo = 0;
    }

private:
    static constexpr int NoRow = std::numeric_limits<int>::max() / 2;

    // Whether the rows [from, to) of this column (counted from its first) are all hidden.
    bool IsHidden(int from, int to) const
    {
        return from >= m_Hidden.From - m_RowFrom && to <= m_Hidden.To - m_RowFrom;
    }
    // Calls visit(a, b) for the parts of the rows [from, to) outside the hidden ones.
    template<class Visit>
    void ForVisible(int from, int to, const Visit &visit) const
    {
        const int hiddenFrom = m_Hidden.From - m_RowFrom;
        const int hiddenTo = m_Hidden.To - m_RowFrom;
        if (hiddenFrom >= to || hiddenTo <= from) {
            visit(from, to);
            return;
        }
        if (from < hiddenFrom)
            visit(from, hiddenFrom);
        if (hiddenTo < to)
            visit(hiddenTo, to);
    }
    template<class Sink>
    void EmitRows(Sink &sink, int column, int from, int to)
    {
        // A sink that takes a column's coverage whole classifies its rows in bulk.
        if constexpr (requires(float *rows) { sink.EmitCoverage(column, rows, 0, 0); }) {
            if (from < to)
                sink.EmitCoverage(column, m_Coverage.data() + from, m_RowFrom + from, to - from);
            return;
        }
        constexpr auto Full = static_cast<float>(DirectImageTarget::FullCoverage);
        float *coverage = m_Coverage.data();
        // Rows that lines drawn later hide, a bit each (by device row), or null: whole words of
        // them are only cleared.
        const quint64 *hidden = sink.HiddenRows(column);
        int y = from;
        while (y < to) {
            if (hidden) {
                const int row = m_RowFrom + y;
                if ((row & 63) == 0 && y + 64 <= to && hidden[row >> 6] == ~quint64{0}) {
                    std::fill_n(coverage + y, 64, 0.0f);
                    y += 64;
                    continue;
                }
            }
            const float c = coverage[y];
            coverage[y] = 0.0f;
            if (c >= Full) {
                const int end = ClearFullRun(coverage, y + 1, to);
                sink.Opaque(column, m_RowFrom + y, m_RowFrom + end);
                y = end;
            } else {
                if (c > 0.0f)
                    sink.Partial(column, m_RowFrom + y, std::min(1.0f, c));
                ++y;
            }
        }
    }
    // Clears the fully covered rows from y on, up to to, and returns the first row not cleared.
    static int ClearFullRun(float *coverage, int y, int to)
    {
        constexpr auto Full = static_cast<float>(DirectImageTarget::FullCoverage);
#if defined(__SSE2__)
        // Dense dashes cover most rows in full: four at a time while all four are.
        for (; y + 4 <= to; y += 4) {
            const __m128 v = _mm_loadu_ps(coverage + y);
            if (_mm_movemask_ps(_mm_cmpge_ps(v, _mm_set1_ps(Full))) != 0xF)
                break;
            _mm_storeu_ps(coverage + y, _mm_setzero_ps());
        }
#endif
        while (y < to && coverage[y] >= Full)
            coverage[y++] = 0.0f;
        return y;
    }
    void AddValues(const float *in, int from, int to, float weight)
    {
        AddScaledRows(m_Coverage.data() + from, in, to - from, weight);
    }

    std::vector<float> m_Coverage;
    int m_RowFrom = 0;
    int m_Rows = 0;
    int m_TouchedFrom = 0;
    int m_TouchedTo = 0;
    RowSpan m_Hidden{NoRow, NoRow};
};

} // namespace Qv::Controls::Graphs::Internal
