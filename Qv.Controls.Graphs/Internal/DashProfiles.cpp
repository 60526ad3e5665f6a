#include "DashProfiles.h"

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs::Internal {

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

// Writes rows in one direction, each once: rows a dash does not reach are zero, a row two dashes
// share gets both.
class RowWriter
{
public:
    RowWriter(float *first, int step, int rows)
        : m_First(first)
        , m_Step(step)
        , m_Rows(rows)
    { }

    void Add(int row, float value)
    {
        if (row < m_Next) {
            At(row) += value;
            return;
        }
        for (; m_Next < row; ++m_Next)
            At(m_Next) = 0.0f;
        At(row) = value;
        m_Next = row + 1;
    }
    // The part of [lo, hi) in each row, 0 <= lo <= hi < rows.
    void Span(double lo, double hi)
    {
        const int a = static_cast<int>(lo);
        const int b = static_cast<int>(hi);
        if (a == b) {
            Add(a, static_cast<float>(hi - lo));
            return;
        }
        Add(a, static_cast<float>(a + 1 - lo));
        for (int y = a + 1; y < b; ++y)
            Add(y, 1.0f);
        Add(b, static_cast<float>(hi - b));
    }
    void Finish()
    {
        for (; m_Next < m_Rows; ++m_Next)
            At(m_Next) = 0.0f;
    }

private:
    float &At(int row) { return m_First[static_cast<std::ptrdiff_t>(row) * m_Step]; }

    float *m_First;
    int m_Step;
    int m_Rows;
    int m_Next = 0;
};

} // namespace

// Every capped dash along the segment becomes its stretch of rows, walked in the segment's own
// direction; the segment's ends cut them, as the neighbouring segment carries a dash on across a
// joint.
void DashProfiles::Build(Profile &profile, const StrokeSegment &s) const
{
    const double top = std::min(s.Y0, s.Y1);
    const double bottom = std::max(s.Y0, s.Y1);
    profile.FirstRow = static_cast<int>(std::floor(top));
    const int rows = static_cast<int>(std::ceil(bottom)) - profile.FirstRow + 1;
    profile.Rows.resize(static_cast<std::size_t>(rows));
    // Rows counted from where the segment starts: downwards, or upwards from the last row.
    const bool down = s.Y1 >= s.Y0;
    const double origin = down ? profile.FirstRow : profile.FirstRow + rows;
    RowWriter writer(down ? profile.Rows.data() : profile.Rows.data() + rows - 1, down ? 1 : -1,
                     rows);
    const double rowsPerLength = std::abs(s.Y1 - s.Y0) / s.Length;
    const double startRow = std::abs(s.Y0 - origin);
    const double start = s.DashStart;
    const double end = s.DashStart + s.Length;
    const double last = rows - 1e-9;
    for (double period = std::floor((start - m_Capped.back().To) / m_Period) * m_Period;
         period < end; period += m_Period) {
        for (const StrokeSegmentBuilder::Dash &dash : m_Capped) {
            const double u0 = std::max(period + dash.From, start);
            const double u1 = std::min(period + dash.To, end);
            if (!(u0 < u1))
                continue;
            const double lo = std::clamp(startRow + (u0 - start) * rowsPerLength, 0.0, last);
            const double hi = std::clamp(startRow + (u1 - start) * rowsPerLength, lo, last);
            writer.Span(lo, hi);
        }
    }
    writer.Finish();
}

} // namespace Qv::Controls::Graphs::Internal
