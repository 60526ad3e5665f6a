#pragma once

#include "StrokeSegments.h"

#include <span>
#include <utility>
#include <vector>

namespace Qv::Controls::Graphs::Internal {

// The dashes of steep segments as coverage per device row, for columns crowded with them (a
// dense dashed series zigzags up and down each column). A steep segment's dashes repeat along y,
// so they are summed into rows once per segment, with their round caps, and shared by the two
// or three columns its stroke reaches.
class DashProfiles final
{
public:
    struct Profile
    {
        int FirstRow = 0;
        int Count = 0;
        // The Count rows from Offset, with room around them the writer may scribble on; it only
        // grows.
        std::vector<float> Buffer;
        std::size_t Offset = 0;

        const float *Rows() const noexcept { return Buffer.data() + Offset; }
    };

    // Starts a stroke with the pen's dash pattern and radius, and no profiles.
    void Begin(const std::vector<StrokeSegmentBuilder::Dash> &dashes, double period, double radius);
    // Whether a segment's dashes fall on distinct rows: it climbs at least as much as it runs.
    static bool Applies(const StrokeSegment &segment)
    {
        return segment.Length > 0
               && std::abs(segment.Y1 - segment.Y0) >= std::abs(segment.X1 - segment.X0);
    }
    // The profile of the segment with this index, built on first use. Indices may come in any
    // order, and DropBefore releases those no column will ask for again. hiddenRows() gives the
    // device rows [from, to) of it that no column reads (lines drawn later hide them): there the
    // profile may hold anything, and the dashes wholly inside them are not written.
    template<class HiddenRows>
    const Profile &Of(std::size_t index, const StrokeSegment &segment, const HiddenRows &hiddenRows)
    {
        const std::size_t slot = Slot(index);
        if (!m_Built[slot]) {
            const std::pair<int, int> hidden = hiddenRows();
            Build(m_Ring[slot], segment, hidden.first, hidden.second);
            m_Built[slot] = true;
        }
        return m_Ring[slot];
    }
    const Profile &Of(std::size_t index, const StrokeSegment &segment)
    {
        return Of(index, segment, [] { return std::pair(0, 0); });
    }
    void DropBefore(std::size_t index);

private:
    template<int Step, bool Down>
    class RowWriter;
    // The ring's slot for the profile with this index, made room for.
    std::size_t Slot(std::size_t index);
    void Build(Profile &profile, const StrokeSegment &segment, int hiddenFrom, int hiddenTo);
    template<int Step, bool Down>
    void AddDashes(float *walkStart, int count, const StrokeSegment &segment, double startRow,
                   double last) const;
    template<int Step>
    void AddDashes(float *rows, bool down, int count, const StrokeSegment &segment, double startRow,
                   double last) const;

    // The drawn stretches of one period widened by the caps, merged where they meet.
    std::vector<StrokeSegmentBuilder::Dash> m_Capped;
    double m_Period = 0;
    // Rows one capped dash reaches past its first row, rounded up.
    int m_Reach = 0;
    // Whether the caps reach past a gap into the next dash, so dashes overlap.
    bool m_Overlapping = false;
    // The rows of the profile being built, counted as its segment walks them, that no column
    // reads; empty when none.
    int m_SkipFrom = 0;
    int m_SkipTo = 0;
    // Profiles of the segments [m_First, m_First + m_Count), in a ring that reuses its buffers.
    std::vector<Profile> m_Ring;
    std::vector<bool> m_Built;
    std::size_t m_Head = 0;
    std::size_t m_First = 0;
    std::size_t m_Count = 0;
};

} // namespace Qv::Controls::Graphs::Internal
