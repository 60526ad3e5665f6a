#include "DashProfiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

const DashProfiles::Profile &DashProfiles::Of(std::size_t index, const StrokeSegment &segment)
{
    if (m_Count == 0)
        m_First = index;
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
    const std::size_t slot = (m_Head + index - m_First) % m_Ring.size();
    if (!m_Built[slot]) {
        Build(m_Ring[slot], segment);
        m_Built[slot] = true;
    }
    return m_Ring[slot];
}

namespace {

template<int Count>
QV_DASH_INLINE void FillRows(float *at, float value)
{
#if defined(__GNUC__)
    using Float4 = float __attribute__((vector_size(16)));
    const Float4 v = Float4{} + value;
    for (int k = 0; k < Count; k += 4)
        std::memcpy(at + k, &v, sizeof v);
#else
    std::fill_n(at, Count, value);
#endif
}

} // namespace

// Writes the rows of one profile in the order its segment walks them.
//
// Dashes come in order along the segment, and unless they overlap each starts on or after the
// row the one before ended in. Each writes the part of its first row it covers, then Step whole
// rows, then Step zeros from the row after its last, then the part of its last row: the same
// stores whatever the dash's length, with no branch on it, and nothing read back. A row two
// dashes share gets both, the earlier first, as a sum would. Rows no step reached are zeroed.
// Step 0 adds each dash into zeroed rows instead, for dashes that overlap or reach past a step.
template<int Step>
class DashProfiles::RowWriter
{
public:
    RowWriter(float *rows, int count)
        : m_Rows(rows)
        , m_Count(count)
    { }
    ~RowWriter()
    {
        if constexpr (Step > 0)
            std::fill(m_Rows + std::min(m_Next, m_Count), m_Rows + m_Count, 0.0f);
    }
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    QV_DASH_INLINE void Dash(double lo, double hi)
    {
        const int a = static_cast<int>(lo);
        const int b = static_cast<int>(hi);
        const auto first = static_cast<float>(std::min(hi, a + 1.0) - lo);
        const auto last = static_cast<float>(hi - b);
        if constexpr (Step == 0) {
            m_Rows[a] += first;
            for (int y = a + 1; y < b; ++y)
                m_Rows[y] += 1.0f;
            if (b > a)
                m_Rows[b] += last;
        } else {
            const float head = a == m_Shared ? m_SharedValue + first : first;
            for (int y = m_Next; y < a; ++y)
                m_Rows[y] = 0.0f;
            FillRows<Step>(m_Rows + a + 1, 1.0f);
            FillRows<Step>(m_Rows + b + 1, 0.0f);
            m_Rows[b] = last;
            m_Rows[a] = head;
            m_Next = b + Step + 1;
            m_Shared = b;
            m_SharedValue = b > a ? last : head;
        }
    }

private:
    float *m_Rows;
    int m_Count;
    // The first row no step has written.
    int m_Next = 0;
    // The row the last dash ended in, and what it holds.
    int m_Shared = -1;
    float m_SharedValue = 0.0f;
};

// Every capped dash along the segment becomes its stretch of rows, walked in the segment's own
// direction; the segment's ends cut them, as the neighbouring segment carries a dash on across a
// joint.
template<int Step>
void DashProfiles::AddDashes(float *rows, int count, const StrokeSegment &s, double startRow,
                             double last) const
{
    RowWriter<Step> writer(rows, count);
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
        for (; period < end && period + dash.To <= end; period += m_Period)
            writer.Dash(startRow + (period + dash.From - start) * rowsPerLength,
                        startRow + (period + dash.To - start) * rowsPerLength);
    }
    for (; period < end; period += m_Period)
        for (const StrokeSegmentBuilder::Dash &dash : m_Capped)
            cut(period, dash);
}

void DashProfiles::Build(Profile &profile, const StrokeSegment &s)
{
    const double top = std::min(s.Y0, s.Y1);
    const double bottom = std::max(s.Y0, s.Y1);
    profile.FirstRow = static_cast<int>(std::floor(top));
    const int rows = static_cast<int>(std::ceil(bottom)) - profile.FirstRow + 1;
    profile.Count = rows;
    // Rows counted from where the segment starts: downwards, or upwards from the last row, in
    // which case they are written in that order and turned after. (Writing them downwards from
    // the far end of the buffer instead measured twice as slow.)
    const bool down = s.Y1 >= s.Y0;
    const auto reserve = [](std::vector<float> &buffer, int size) {
        if (buffer.size() < static_cast<std::size_t>(size))
            buffer.resize(static_cast<std::size_t>(size));
    };
    std::vector<float> &walk = down ? profile.Buffer : m_Walk;
    reserve(walk, rows + WriterStep + 1);
    const double origin = down ? profile.FirstRow : profile.FirstRow + rows;
    const double startRow = std::abs(s.Y0 - origin);
    const double last = rows - 1e-9;
    if (m_Overlapping || m_Reach > WriterStep) {
        std::fill(walk.begin(), walk.begin() + rows, 0.0f);
        AddDashes<0>(walk.data(), rows, s, startRow, last);
    } else if (m_Reach <= 4) {
        AddDashes<4>(walk.data(), rows, s, startRow, last);
    } else if (m_Reach <= WriterStep / 2) {
        AddDashes<WriterStep / 2>(walk.data(), rows, s, startRow, last);
    } else {
        AddDashes<WriterStep>(walk.data(), rows, s, startRow, last);
    }
    if (!down) {
        reserve(profile.Buffer, rows);
        std::reverse_copy(walk.begin(), walk.begin() + rows, profile.Buffer.begin());
    }
}

} // namespace Qv::Controls::Graphs::Internal
