#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qv::Platform::Internal {

// The zone polygons in memory: a quadtree whose leaves are open sea, one zone, or a border cell
// holding each polygon edge once with the pieces it bounds. Immutable once parsed.
class ZoneBoundaryData final
{
public:
    static constexpr int Sea = -1;

    // Inflates a zlib stream; refuses output beyond maxBytes or far beyond what real data
    // inflates to from its size. Throws InvalidDataError.
    static QByteArray Inflate(const QByteArray &compressed, std::size_t maxBytes);
    // Reads the inflated form written by scripts/timezones/generate; refuses data that would take
    // far more memory than its size warrants. Throws InvalidDataError.
    static ZoneBoundaryData Parse(const QByteArray &bytes);

    const std::string &Source() const noexcept { return m_Source; }
    const std::vector<std::string> &Zones() const noexcept { return m_Zones; }
    // Index into Zones() of the zone holding the point, or Sea. Latitude and longitude must be
    // finite and within ±90 and ±180.
    int ZoneIndexAt(double latitude, double longitude) const noexcept;
    std::size_t MemoryBytes() const noexcept;

private:
    enum class Kind : std::uint8_t { Sea, Zone, Split, Border };
    struct Node
    {
        Kind kind;
        std::uint32_t value; // zone index, first child or border cell index
    };
    struct Border
    {
        std::uint32_t zoneBegin;
        std::uint32_t maskBegin;
        std::uint32_t slabBegin;
        std::uint32_t slabCount;
        std::uint32_t vertexBegin;
        std::uint32_t vertexEnd;
        double slabOrigin;
        double slabScale;
    };
    class Reader;

    ZoneBoundaryData() = default;
    std::uint64_t ReadZoneIndex(Reader &reader) const;
    void ReadNode(Reader &reader, int depth, std::uint32_t slot);
    void ReadBorder(Reader &reader, Border &border);
    void BuildSlabs(Border &border, const std::vector<std::uint32_t> &chainStarts);
    int BorderZoneAt(const Border &border, double x, double y) const noexcept;

    std::string m_Source;
    std::vector<std::string> m_Zones;
    std::vector<Node> m_Nodes;
    std::vector<Border> m_Borders;
    std::vector<std::uint16_t> m_PieceZones;
    std::vector<std::uint64_t> m_SetMasks;
    // Vertices in units of 10^-6 degrees; edge e joins vertex e and e + 1 of one chain.
    std::vector<std::int32_t> m_X;
    std::vector<std::int32_t> m_Y;
    std::vector<std::uint8_t> m_EdgeSet;
    std::vector<std::uint32_t> m_SlabOffsets;
    // Per slab the edges that span it, as offsets from the cell's first vertex.
    std::vector<std::uint16_t> m_SlabEdges;
    // The most slab entries the data's size allows.
    std::size_t m_MaxSlabEntries = 0;
};

} // namespace Qv::Platform::Internal
