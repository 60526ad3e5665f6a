#include "ZoneBoundaryData.h"

#include <Qv.Platform/Exceptions.h>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Qv::Platform::Internal {

namespace {

constexpr char Magic[] = {'Q', 'V', 'T', 'Z'};
constexpr std::uint64_t FormatVersion = 1;
constexpr int MaxDepth = 40;
constexpr std::uint64_t MaxPieces = 64;
constexpr std::uint64_t MaxSets = 256;
// The quadtree's outer bounds and the micro-degree units of the vertices.
constexpr double Edge = 89.9999;
constexpr double LonEdge = 179.9999;
constexpr double Units = 1e6;
// Average edges a border cell's horizontal slab should hold: more slabs cost memory, fewer time.
constexpr std::uint32_t EdgesPerSlab = 16;
constexpr std::uint32_t MaxSlabs = 1u << 14;
// Slabs name edges relative to their cell's first vertex in 16 bits.
constexpr std::size_t MaxBorderVertices = std::size_t(1) << 16;
// What a file may make the reader allocate, relative to its size: the boundary data inflates to
// about 1.2 times its compressed size and takes about 3 times its inflated size in memory, so
// these bounds leave room while a crafted file of a few bytes cannot ask for gigabytes.
constexpr std::size_t MaxInflationRatio = 16;
constexpr std::size_t InflationAllowance = 1 << 16;
constexpr std::size_t MaxSlabEntriesPerByte = 4;
constexpr std::size_t SlabEntriesAllowance = 1 << 16;

[[noreturn]] void Malformed(const char *what)
{
    throw InvalidDataError(QStringLiteral("The time-zone boundary data is damaged: %1.")
                               .arg(QString::fromLatin1(what)));
}

} // namespace

class ZoneBoundaryData::Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_Pos(reinterpret_cast<const unsigned char *>(bytes.constData()))
        , m_End(m_Pos + bytes.size())
    { }

    std::size_t Remaining() const noexcept { return static_cast<std::size_t>(m_End - m_Pos); }
    bool AtEnd() const noexcept { return m_Pos == m_End; }

    std::uint64_t Varint()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_Pos == m_End)
                Malformed("unexpected end");
            const unsigned char b = *m_Pos++;
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return value;
        }
        Malformed("overlong number");
    }

    std::uint64_t Count(std::uint64_t limit)
    {
        const std::uint64_t value = Varint();
        if (value > limit)
            Malformed("count out of range");
        return value;
    }

    std::int64_t Signed()
    {
        const std::uint64_t u = Varint();
        return (u & 1) ? -static_cast<std::int64_t>(u >> 1) - 1 : static_cast<std::int64_t>(u >> 1);
    }

    // Adds the next change of a vertex step to delta, which must stay within limit. A change
    // beyond twice the limit is refused before the sum, which it could carry past 64 bits.
    void Step(std::int64_t &delta, double limit)
    {
        const std::int64_t change = Signed();
        if (change < -2 * limit || change > 2 * limit)
            Malformed("a vertex lies off the globe");
        delta += change;
        if (delta < -limit || delta > limit)
            Malformed("a vertex lies off the globe");
    }

    std::string String()
    {
        // The length is read before what remains is measured: its own bytes are not text.
        const std::uint64_t n = Varint();
        if (n > Remaining())
            Malformed("a name runs past the end");
        std::string s(reinterpret_cast<const char *>(m_Pos), n);
        m_Pos += n;
        return s;
    }

    void ExpectMagic()
    {
        if (Remaining() < sizeof Magic || !std::equal(Magic, Magic + sizeof Magic, m_Pos))
            Malformed("not a boundary file");
        m_Pos += sizeof Magic;
    }

private:
    const unsigned char *m_Pos;
    const unsigned char *m_End;
};

QByteArray ZoneBoundaryData::Inflate(const QByteArray &compressed, std::size_t maxBytes)
{
    maxBytes = std::min(maxBytes,
                        std::size_t(compressed.size()) * MaxInflationRatio + InflationAllowance);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        Malformed("zlib could not start");
    QByteArray out;
    out.resize(std::min<qsizetype>(qsizetype(maxBytes), compressed.size() * qsizetype(2) + 1024));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::size_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == std::size_t(out.size())) {
            if (produced >= maxBytes) {
                inflateEnd(&stream);
                Malformed("inflated size beyond the limit");
            }
            out.resize(qsizetype(std::min(maxBytes, produced * 2)));
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(std::size_t(out.size()) - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = std::size_t(out.size()) - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            Malformed("zlib stream is corrupt or truncated");
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            Malformed("zlib stream is truncated");
        }
    }
    inflateEnd(&stream);
    out.resize(qsizetype(produced));
    return out;
}

ZoneBoundaryData ZoneBoundaryData::Parse(const QByteArray &bytes)
{
    ZoneBoundaryData data;
    data.m_MaxSlabEntries
        = std::size_t(bytes.size()) * MaxSlabEntriesPerByte + SlabEntriesAllowance;
    Reader reader(bytes);
    reader.ExpectMagic();
    if (reader.Varint() != FormatVersion)
        Malformed("unknown format version");
    data.m_Source = reader.String();
    const std::uint64_t zoneCount = reader.Count(std::numeric_limits<std::uint16_t>::max());
    if (zoneCount == 0)
        Malformed("it names no zone");
    data.m_Zones.reserve(zoneCount);
    for (std::uint64_t i = 0; i < zoneCount; ++i)
        data.m_Zones.push_back(reader.String());
    data.m_Nodes.push_back({Kind::Sea, 0});
    data.ReadNode(reader, 0, 0);
    if (data.m_Nodes[0].kind != Kind::Split)
        Malformed("the root cell does not split");
    if (!reader.AtEnd())
        Malformed("trailing bytes");
    data.m_Nodes.shrink_to_fit();
    data.m_X.shrink_to_fit();
    data.m_Y.shrink_to_fit();
    data.m_EdgeSet.shrink_to_fit();
    data.m_SlabEdges.shrink_to_fit();
    return data;
}

std::uint64_t ZoneBoundaryData::ReadZoneIndex(Reader &reader) const
{
    // Parse refuses a file without zones, so the last index exists.
    return reader.Count(m_Zones.size() - 1);
}

// Reads one node in pre-order into m_Nodes[slot]; a split's four children sit side by side.
void ZoneBoundaryData::ReadNode(Reader &reader, int depth, std::uint32_t slot)
{
    if (depth > MaxDepth)
        Malformed("the quadtree is too deep");
    switch (reader.Varint()) {
    case 0:
        m_Nodes[slot] = {Kind::Sea, 0};
        break;
    case 1: {
        const std::uint64_t count = reader.Count(m_Zones.size());
        if (count == 0)
            Malformed("a uniform cell names no zone");
        const std::uint64_t first = ReadZoneIndex(reader);
        for (std::uint64_t i = 1; i < count; ++i)
            ReadZoneIndex(reader);
        m_Nodes[slot] = {Kind::Zone, static_cast<std::uint32_t>(first)};
        break;
    }
    case 2: {
        const auto first = static_cast<std::uint32_t>(m_Nodes.size());
        m_Nodes.resize(m_Nodes.size() + 4, {Kind::Sea, 0});
        for (std::uint32_t q = 0; q < 4; ++q)
            ReadNode(reader, depth + 1, first + q);
        m_Nodes[slot] = {Kind::Split, first};
        break;
    }
    case 3: {
        Border border{};
        ReadBorder(reader, border);
        m_Nodes[slot] = {Kind::Border, static_cast<std::uint32_t>(m_Borders.size())};
        m_Borders.push_back(border);
        break;
    }
    default:
        Malformed("unknown cell kind");
    }
}

void ZoneBoundaryData::ReadBorder(Reader &reader, Border &border)
{
    const std::uint64_t pieces = reader.Count(MaxPieces);
    if (pieces == 0)
        Malformed("a border cell holds no piece");
    border.zoneBegin = static_cast<std::uint32_t>(m_PieceZones.size());
    for (std::uint64_t p = 0; p < pieces; ++p)
        m_PieceZones.push_back(static_cast<std::uint16_t>(ReadZoneIndex(reader)));

    const std::uint64_t sets = reader.Count(MaxSets);
    border.maskBegin = static_cast<std::uint32_t>(m_SetMasks.size());
    for (std::uint64_t s = 0; s < sets; ++s) {
        const std::uint64_t members = reader.Count(pieces);
        std::uint64_t mask = 0;
        for (std::uint64_t m = 0; m < members; ++m)
            mask |= std::uint64_t(1) << reader.Count(pieces - 1);
        m_SetMasks.push_back(mask);
    }

    // Each vertex takes at least two bytes, which bounds every count by what is left to read.
    const std::uint64_t chains = reader.Count(reader.Remaining());
    border.vertexBegin = static_cast<std::uint32_t>(m_X.size());
    std::vector<std::uint32_t> chainStarts;
    chainStarts.reserve(chains + 1);
    for (std::uint64_t c = 0; c < chains; ++c) {
        if (sets == 0)
            Malformed("a chain refers to no set");
        const auto set = static_cast<std::uint8_t>(reader.Count(sets - 1));
        const std::uint64_t vertices = reader.Count(reader.Remaining() / 2);
        if (vertices < 2)
            Malformed("a chain holds fewer than two vertices");
        chainStarts.push_back(static_cast<std::uint32_t>(m_X.size()));
        std::int64_t x = reader.Signed();
        std::int64_t y = reader.Signed();
        std::int64_t dx = 0;
        std::int64_t dy = 0;
        for (std::uint64_t v = 0;; ++v) {
            if (x < -360 * Units || x > 360 * Units || y < -180 * Units || y > 180 * Units)
                Malformed("a vertex lies off the globe");
            m_X.push_back(static_cast<std::int32_t>(x));
            m_Y.push_back(static_cast<std::int32_t>(y));
            m_EdgeSet.push_back(set);
            if (v + 1 == vertices)
                break;
            reader.Step(dx, 720 * Units);
            reader.Step(dy, 360 * Units);
            x += dx;
            y += dy;
        }
    }
    if (m_X.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        Malformed("too many vertices");
    if (m_X.size() - border.vertexBegin > MaxBorderVertices)
        Malformed("a border cell holds too many vertices");
    border.vertexEnd = static_cast<std::uint32_t>(m_X.size());
    chainStarts.push_back(border.vertexEnd);
    BuildSlabs(border, chainStarts);
}

// Sorts the cell's edges into horizontal slabs so that a ray cast from a point only meets the
// edges of its own slab. Horizontal edges never change a ray's parity and are left out.
void ZoneBoundaryData::BuildSlabs(Border &border, const std::vector<std::uint32_t> &chainStarts)
{
    std::int32_t minY = std::numeric_limits<std::int32_t>::max();
    std::int32_t maxY = std::numeric_limits<std::int32_t>::min();
    std::uint32_t edges = 0;
    for (std::uint32_t v = border.vertexBegin; v < border.vertexEnd; ++v) {
        minY = std::min(minY, m_Y[v]);
        maxY = std::max(maxY, m_Y[v]);
    }
    for (std::size_t c = 0; c + 1 < chainStarts.size(); ++c)
        edges += chainStarts[c + 1] - chainStarts[c] - 1;

    border.slabBegin = static_cast<std::uint32_t>(m_SlabOffsets.size());
    border.slabCount = std::clamp<std::uint32_t>(edges / EdgesPerSlab, 1, MaxSlabs);
    border.slabOrigin = minY;
    border.slabScale = maxY > minY ? border.slabCount / (double(maxY) - double(minY)) : 0.0;
    if (border.vertexBegin == border.vertexEnd)
        border.slabScale = 0.0;

    const auto slabOf = [&border](double y) {
        const double s = std::floor((y - border.slabOrigin) * border.slabScale);
        return static_cast<std::uint32_t>(std::clamp(s, 0.0, double(border.slabCount - 1)));
    };
    std::vector<std::uint32_t> counts(border.slabCount + 1, 0);
    const auto forEachEdge = [&](auto &&visitSpan) {
        for (std::size_t c = 0; c + 1 < chainStarts.size(); ++c) {
            for (std::uint32_t e = chainStarts[c]; e + 1 < chainStarts[c + 1]; ++e) {
                if (m_Y[e] == m_Y[e + 1])
                    continue;
                const auto [lo, hi] = std::minmax(m_Y[e], m_Y[e + 1]);
                visitSpan(slabOf(lo), slabOf(hi), e);
            }
        }
    };
    // Edges spanning many slabs are listed in each: count them before anything is allocated.
    std::size_t entries = 0;
    forEachEdge([&entries](std::uint32_t first, std::uint32_t last, std::uint32_t) {
        entries += last - first + 1;
    });
    if (entries > m_MaxSlabEntries - std::min(m_MaxSlabEntries, m_SlabEdges.size()))
        Malformed("its border cells would take more memory than a file of its size may");
    forEachEdge([&counts](std::uint32_t first, std::uint32_t last, std::uint32_t) {
        for (std::uint32_t s = first; s <= last; ++s)
            ++counts[s + 1];
    });
    for (std::uint32_t s = 0; s < border.slabCount; ++s)
        counts[s + 1] += counts[s];
    const auto base = static_cast<std::uint32_t>(m_SlabEdges.size());
    for (std::uint32_t s = 0; s <= border.slabCount; ++s)
        m_SlabOffsets.push_back(base + counts[s]);
    m_SlabEdges.resize(base + counts[border.slabCount]);
    forEachEdge([this, &counts, &border, base](std::uint32_t first, std::uint32_t last,
                                               std::uint32_t e) {
        for (std::uint32_t s = first; s <= last; ++s)
            m_SlabEdges[base + counts[s]++] = static_cast<std::uint16_t>(e - border.vertexBegin);
    });
}

int ZoneBoundaryData::ZoneIndexAt(double latitude, double longitude) const noexcept
{
    // The cell bounds follow the source package's quadtree exactly, so each point lands in the
    // cell whose polygons the package itself would test.
    const double lat = std::clamp(latitude, -Edge, Edge);
    const double lon = std::clamp(longitude, -LonEdge, LonEdge);
    double top = Edge;
    double bottom = -Edge;
    double left = -LonEdge;
    double right = LonEdge;
    double midLat = 0;
    double midLon = 0;
    std::uint32_t node = 0;
    for (;;) {
        const std::uint32_t first = m_Nodes[node].value;
        if (lat >= midLat && lon >= midLon) {
            node = first;
            bottom = midLat;
            left = midLon;
        } else if (lat >= midLat) {
            node = first + 1;
            bottom = midLat;
            right = midLon;
        } else if (lon < midLon) {
            node = first + 2;
            top = midLat;
            right = midLon;
        } else {
            node = first + 3;
            top = midLat;
            left = midLon;
        }
        switch (m_Nodes[node].kind) {
        case Kind::Sea:
            return Sea;
        case Kind::Zone:
            return static_cast<int>(m_Nodes[node].value);
        case Kind::Border:
            return BorderZoneAt(m_Borders[m_Nodes[node].value], lon * Units, lat * Units);
        case Kind::Split:
            break;
        }
        midLat = (top + bottom) / 2;
        midLon = (left + right) / 2;
    }
}

// Even-odd test of all pieces at once: every edge the eastward ray crosses flips the pieces it
// bounds; the first piece left inside answers.
int ZoneBoundaryData::BorderZoneAt(const Border &border, double x, double y) const noexcept
{
    const double s = std::floor((y - border.slabOrigin) * border.slabScale);
    if (!(s >= 0 && s < border.slabCount))
        return Sea;
    const auto slab = border.slabBegin + static_cast<std::uint32_t>(s);
    std::uint64_t inside = 0;
    for (std::uint32_t i = m_SlabOffsets[slab]; i < m_SlabOffsets[slab + 1]; ++i) {
        const std::uint32_t e = border.vertexBegin + m_SlabEdges[i];
        const double y1 = m_Y[e];
        const double y2 = m_Y[e + 1];
        if ((y1 > y) == (y2 > y))
            continue;
        const double x1 = m_X[e];
        const double x2 = m_X[e + 1];
        if (x < (x2 - x1) * (y - y1) / (y2 - y1) + x1)
            inside ^= m_SetMasks[border.maskBegin + m_EdgeSet[e]];
    }
    if (inside == 0)
        return Sea;
    return m_PieceZones[border.zoneBegin + static_cast<std::uint32_t>(std::countr_zero(inside))];
}

std::size_t ZoneBoundaryData::MemoryBytes() const noexcept
{
    std::size_t bytes = sizeof(*this) + m_Source.capacity();
    for (const auto &z : m_Zones)
        bytes += sizeof z + z.capacity();
    bytes += m_Nodes.capacity() * sizeof(Node) + m_Borders.capacity() * sizeof(Border);
    bytes += m_PieceZones.capacity() * sizeof(std::uint16_t);
    bytes += m_SetMasks.capacity() * sizeof(std::uint64_t);
    bytes += (m_X.capacity() + m_Y.capacity()) * sizeof(std::int32_t);
    bytes += m_EdgeSet.capacity();
    bytes += m_SlabOffsets.capacity() * sizeof(std::uint32_t);
    bytes += m_SlabEdges.capacity() * sizeof(std::uint16_t);
    return bytes;
}

} // namespace Qv::Platform::Internal
