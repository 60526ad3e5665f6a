#include "DashProfiles.h"

#include "ColumnCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__GNUC__)
#define QV_DASH_INLINE __attribute__((always_inline)) inline
#define QV_DASH_INLINE_LAMBDA __attribute__((always_inline))
#else
#define QV_DASH_INLINE inline
#define QV_DASH_INLINE_LAMBDA
#endif

namespace Qv::Controls::Graphs::Internal {

namespace {

// The most rows one step of the row writer covers, and the room it needs past a profile's rows.
constexpr int WriterStep = 16;

} // namespace

void DashProfiles::Begin(const std::vector<StrokeSegmentBuilder::Dash> &dashes, double period,
                         double radius)
{
    m_Period = period;
    m_Capped.clear();
    for (const StrokeSegmentBuilder::Dash &dash : dashes) {
        const StrokeSegmentBuilder::Dash capped{dash.From - radius, dash.To + radius};
        if (!m_Capped.empty() && capped.From <= m_Capped.back().To)
            m_Capped.back().To = std::max(m_Capped.back().To, capped.To);
        else
            m_Capped.push_back(capped);
    }
    // A dash covers at most its length in rows (a steep segment climbs at most a row per unit
    // of length), so it ends at most ceil(length) rows past the row it starts in.
    double longest = 0;
    for (const StrokeSegmentBuilder::Dash &dash : m_Capped)
        longest = std::max(longest, dash.To - dash.From);
    m_Reach = longest < 2 * WriterStep ? static_cast<int>(std::ceil(longest)) : 2 * WriterStep;
    m_Overlapping = !m_Capped.empty() && m_Capped.back().To >= m_Capped.front().From + period;
    m_Head = m_First = m_Count = 0;
}

void DashProfiles::DropBefore(std::size_t index)
{
    while (m_Count > 0 && m_First < index) {
        m_Head = (m_Head + 1) % m_Ring.size();
        ++m_First;
        --m_Count;
    }
    if (m_Count == 0)
        m_First = std::max(m_First, index);
}

std::size_t DashProfiles::Slot(std::size_t index)
{
    if (m_Count == 0) {
        m_First = index;
    } else if (index < m_First) {
        // A column passes over the segments whose rows it hides, and a later column, hiding
        // other rows, may ask for one of them: the ring then starts at that index.
        const std::size_t extra = m_First - index;
        std::vector<Profile> ring(std::max(m_Count + extra, m_Ring.size()));
        std::vector<bool> built(ring.size());
        for (std::size_t k = 0; k < m_Count; ++k) {
            ring[extra + k] = std::move(m_Ring[(m_Head + k) % m_Ring.size()]);
            built[extra + k] = m_Built[(m_Head + k) % m_Ring.size()];
        }
        m_Ring = std::move(ring);
        m_Built = std::move(built);
        m_Head = 0;
        m_First = index;
        m_Count += extra;
    }
    // Grow the ring to hold every index up to this one, keeping the order of those it holds.
    const std::size_t needed = index - m_First + 1;
    if (needed > m_Ring.size()) {
        std::vector<Profile> ring(std::max(needed, m_Ring.size() * 2));
        std::vector<bool> built(ring.size());
        for (std::size_t k = 0; k < m_Count; ++k) {
            ring[k] = std::move(m_Ring[(m_Head + k) % m_Ring.size()]);
            built[k] = m_Built[(m_Head + k) % m_Ring.size()];
        }
        m_Ring = std::move(ring);
        m_Built = std::move(built);
        m_Head = 0;
    }
    while (m_Count < needed) {
        m_Built[(m_Head + m_Count) % m_Ring.size()] = false;
        ++m_Count;
    }
    return (m_Head + index - m_First) % m_Ring.size();
}

namespace {

template<int Count>
QV_DASH_INLINE void FillRows(float *at, float value)
{
#if defined(__GNUC__)
    using FloatLanes = float __attribute__((vector_size(16)));
    const FloatLanes v = FloatLanes{} + value;
    for (int k = 0; k < Count; k += 4)
        std::memcpy(at + k, &v, sizeof v);
#else
    std::fill_n(at, Count, value);
#endif
}

} // namespace

// Writes the rows of one profile in the order its segment walks them: downwards in memory, or
// upwards from the last row for a rising segment, so its rows need no turning after.
//
// Dashes come in order along the segment, and unless they overlap each starts on or after the
// row the one before ended in. Each writes the part of its first row it covers, then Step whole
// rows, then Step zeros from the row after its last, then the part of its last row: the same
// stores whatever the dash's length, with no branch on it, and nothing read back. A row two
// dashes share gets both, the earlier first, as a sum would. Rows no step reached are zeroed.
// Step 0 adds each dash into zeroed rows instead, for dashes that overlap or reach past a step.
template<int Step, bool Down>
class DashProfiles::RowWriter
{
public:
    // walkStart is the row the walk starts in; Step rows past either end are free to write.
    RowWriter(float *walkStart, int count)
        : m_Rows(walkStart)
        , m_Count(count)
    { }
    ~RowWriter()
    {
        if constexpr (Step > 0)
            Zero(std::min(m_Next, m_Count), m_Count);
    }
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    QV_DASH_INLINE void Dash(double lo, double hi)
    {
        const int a = static_cast<int>(lo);
        const int b = static_cast<int>(hi);
        Put(a, b, static_cast<float>(std::min(hi, a + 1.0) - lo), static_cast<float>(hi - b));
    }

    // A dash over the walked rows [lo, hi] in rows a = floor(lo) to b = floor(hi), covering
    // first of row a and last of row b.
    QV_DASH_INLINE void Put(int a, int b, float first, float last)
    {
        if constexpr (Step == 0) {
            Row(a) += first;
            for (int y = a + 1; y < b; ++y)
                Row(y) += 1.0f;
            if (b > a)
                Row(b) += last;
        } else {
            const float head = a == m_Shared ? m_SharedValue + first : first;
            if (m_Next < a)
                Zero(m_Next, a);
            FillRows<Step>(Block(a + 1), 1.0f);
            FillRows<Step>(Block(b + 1), 0.0f);
            Row(b) = last;
            Row(a) = head;
            m_Next = b + Step + 1;
            m_Shared = b;
            m_SharedValue = b > a ? last : head;
        }
    }

    // The rows before y, from the first no step has written, need not be cleared: no one reads
    // them.
    void PassOver(int y) { m_Next = std::max(m_Next, y); }

private:
    float &Row(int y) const { return Down ? m_Rows[y] : m_Rows[-y]; }
    // Where the Step walked rows from y lie in memory.
    float *Block(int y) const { return Down ? m_Rows + y : m_Rows - y - (Step - 1); }
    // Zeroes the walked rows [from, to).
    void Zero(int from, int to) const
    {
        if (from >= to)
            return;
        if constexpr (Down)
            std::fill(m_Rows + from, m_Rows + to, 0.0f);
        else
            std::fill(m_Rows - (to - 1), m_Rows - (from - 1), 0.0f);
    }

    float *m_Rows;
    int m_Count;
    // The first row no step has written.
    int m_Next = 0;
    // The row the last dash ended in, and what it holds.
    int m_Shared = -1;
    float m_SharedValue = 0.0f;
};

namespace {

// Whole dashes of a one-dash pattern, two at a time: the periods advance one by one as the
// single loop's did, and each lane does the single loop's arithmetic, so the rows come out the
// same to the bit. With Stop, returns once a dash starts at or past the row stopAt.
template<bool Stop, class Writer>
QV_DASH_INLINE double PutDashPairs(Writer &writer, double period, double step, double end,
                                   double from, double to, double start, double startRow,
                                   double rowsPerLength, double stopAt)
{
#if defined(__SSE2__)
    const __m128d vFrom = _mm_set1_pd(from);
    const __m128d vTo = _mm_set1_pd(to);
    const __m128d vStart = _mm_set1_pd(start);
    const __m128d vStartRow = _mm_set1_pd(startRow);
    const __m128d vRowsPerLength = _mm_set1_pd(rowsPerLength);
    const __m128d one = _mm_set1_pd(1.0);
    for (;;) {
        const double next = period + step;
        if (!(next < end && next + to <= end))
            break;
        const __m128d periods = _mm_set_pd(next, period);
        const __m128d lo = _mm_add_pd(
            vStartRow, _mm_mul_pd(_mm_sub_pd(_mm_add_pd(periods, vFrom), vStart), vRowsPerLength));
        const __m128d hi = _mm_add_pd(
            vStartRow, _mm_mul_pd(_mm_sub_pd(_mm_add_pd(periods, vTo), vStart), vRowsPerLength));
        const __m128i a = _mm_cvttpd_epi32(lo);
        const __m128i b = _mm_cvttpd_epi32(hi);
        // std::min(hi, a + 1.0) takes a + 1 only when it is the smaller, as minpd does.
        const __m128 first
            = _mm_cvtpd_ps(_mm_sub_pd(_mm_min_pd(_mm_add_pd(_mm_cvtepi32_pd(a), one), hi), lo));
        const __m128 last = _mm_cvtpd_ps(_mm_sub_pd(hi, _mm_cvtepi32_pd(b)));
        writer.Put(_mm_cvtsi128_si32(a), _mm_cvtsi128_si32(b), _mm_cvtss_f32(first),
                   _mm_cvtss_f32(last));
        writer.Put(_mm_cvtsi128_si32(_mm_shuffle_epi32(a, 1)),
                   _mm_cvtsi128_si32(_mm_shuffle_epi32(b, 1)),
                   _mm_cvtss_f32(_mm_shuffle_ps(first, first, 1)),
                   _mm_cvtss_f32(_mm_shuffle_ps(last, last, 1)));
        period = next + step;
        if (Stop && _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo)) >= stopAt)
            return period;
    }
#endif
    for (; period < end && period + to <= end; period += step) {
        const double lo = startRow + (period + from - start) * rowsPerLength;
        writer.Dash(lo, startRow + (period + to - start) * rowsPerLength);
        if (Stop && lo >= stopAt)
            return period + step;
    }
    return period;
}

} // namespace

// Every capped dash along the segment becomes its stretch of rows, walked in the segment's own
// direction; the segment's ends cut them, as the neighbouring segment carries a dash on across a
// joint.
template<int Step, bool Down>
void DashProfiles::AddDashes(float *walkStart, int count, const StrokeSegment &s, double startRow,
                             double last) const
{
    RowWriter<Step, Down> writer(walkStart, count);
    const double rowsPerLength = std::abs(s.Y1 - s.Y0) / s.Length;
    const double start = s.DashStart;
    const double end = s.DashStart + s.Length;
    const auto cut
        = [&](double period, const StrokeSegmentBuilder::Dash &dash) QV_DASH_INLINE_LAMBDA {
              const double u0 = std::max(period + dash.From, start);
              const double u1 = std::min(period + dash.To, end);
              if (!(u0 < u1))
                  return;
              const double lo = std::clamp(startRow + (u0 - start) * rowsPerLength, 0.0, last);
              const double hi = std::clamp(startRow + (u1 - start) * rowsPerLength, lo, last);
              writer.Dash(lo, hi);
          };
    double period = std::floor((start - m_Capped.back().To) / m_Period) * m_Period;
    if (m_Capped.size() == 1) {
        // A pattern of one dash (dotted, dashed): between the dashes the segment's ends cut,
        // each lies whole inside the segment and its rows, and the cut and the clamps leave it
        // as it is.
        const StrokeSegmentBuilder::Dash dash = m_Capped.front();
        for (; period < end && period + dash.From < start; period += m_Period)
            cut(period, dash);
        if (m_SkipFrom < m_SkipTo) {
            period = PutDashPairs<true>(writer, period, m_Period, end, dash.From, dash.To, start,
                                        startRow, rowsPerLength, m_SkipFrom);
            // The dashes from here start in the skipped rows; those that end in them too are
            // passed over, the period moving on over them as it would have, and the rows they
            // leave are not cleared either.
            bool passed = false;
            for (; period < end && period + dash.To <= end; period += m_Period, passed = true)
                if (!(startRow + (period + dash.To - start) * rowsPerLength < m_SkipTo))
                    break;
            if (passed)
                writer.PassOver(m_SkipTo);
        }
        period = PutDashPairs<false>(writer, period, m_Period, end, dash.From, dash.To, start,
                                     startRow, rowsPerLength, 0.0);
    }
    for (; period < end; period += m_Period)
        for (const StrokeSegmentBuilder::Dash &dash : m_Capped)
            cut(period, dash);
}

template<int Step>
void DashProfiles::AddDashes(float *rows, bool down, int count, const StrokeSegment &s,
                             double startRow, double last) const
{
    if (down)
        AddDashes<Step, true>(rows, count, s, startRow, last);
    else
        AddDashes<Step, false>(rows + (count - 1), count, s, startRow, last);
}

void DashProfiles::Build(Profile &profile, const StrokeSegment &s, int hiddenFrom, int hiddenTo)
{
    const double top = std::min(s.Y0, s.Y1);
    const double bottom = std::max(s.Y0, s.Y1);
    profile.FirstRow = FloorToInt(top);
    const int rows = CeilToInt(bottom) - profile.FirstRow + 1;
    profile.Count = rows;
    // Rows counted from where the segment starts: downwards, or upwards from the last row. The
    // writer may write a step past the last row it walks, which lies below the rows or above.
    const bool down = s.Y1 >= s.Y0;
    const std::size_t needed = static_cast<std::size_t>(rows) + 2 * (WriterStep + 1);
    if (profile.Buffer.size() < needed)
        profile.Buffer.resize(needed);
    profile.Offset = WriterStep + 1;
    float *const out = profile.Buffer.data() + profile.Offset;
    const int skipFrom = std::max(hiddenFrom - profile.FirstRow, 0);
    const int skipTo = std::min(hiddenTo - profile.FirstRow, rows);
    m_SkipFrom = skipFrom >= skipTo ? 0 : down ? skipFrom : rows - skipTo;
    m_SkipTo = skipFrom >= skipTo ? 0 : down ? skipTo : rows - skipFrom;
    const double origin = down ? profile.FirstRow : profile.FirstRow + rows;
    const double startRow = std::abs(s.Y0 - origin);
    const double last = rows - 1e-9;
    if (m_Overlapping || m_Reach > WriterStep) {
        std::fill(out, out + rows, 0.0f);
        AddDashes<0>(out, down, rows, s, startRow, last);
    } else if (m_Reach <= 4) {
        AddDashes<4>(out, down, rows, s, startRow, last);
    } else if (m_Reach <= WriterStep / 2) {
        AddDashes<WriterStep / 2>(out, down, rows, s, startRow, last);
    } else {
        AddDashes<WriterStep>(out, down, rows, s, startRow, last);
    }
}

} // namespace Qv::Controls::Graphs::Internal
