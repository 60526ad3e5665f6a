#pragma once

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Qv::Controls::Graphs::Layout {

// Open, unfilled two-point figures (gridlines, axis lines, tick marks).
using LineGeometry = std::vector<QLineF>;
using LineGeometryPtr = std::shared_ptr<const LineGeometry>;

// Open polylines stored flat: one point array and the start index of every figure.
class PolylineGeometry final
{
public:
    void Clear()
    {
        m_Points.clear();
        m_Starts.clear();
    }
    // Grows geometrically, so many small segments do not reallocate each time.
    void Reserve(std::size_t points)
    {
        if (points > m_Points.capacity())
            m_Points.reserve(std::max(points, m_Points.capacity() * 2));
    }

    // Figures are built by opening one and appending points; a figure left with fewer than two
    // points is dropped when the next opens or the geometry is finished.
    void BeginFigure()
    {
        DropShortFigure();
        m_Starts.push_back(static_cast<std::uint32_t>(m_Points.size()));
    }
    void Append(const QPointF &p) { m_Points.push_back(p); }
    void Finish() { DropShortFigure(); }

    std::size_t FigureCount() const noexcept { return m_Starts.size(); }
    std::span<const QPointF> Figure(std::size_t i) const
    {
        const std::size_t begin = m_Starts[i];
        const std::size_t end = i + 1 < m_Starts.size() ? m_Starts[i + 1] : m_Points.size();
        return {m_Points.data() + begin, end - begin};
    }
    const std::vector<QPointF> &Points() const noexcept { return m_Points; }

private:
    void DropShortFigure()
    {
        if (!m_Starts.empty() && m_Points.size() - m_Starts.back() < 2) {
            m_Points.resize(m_Starts.back());
            m_Starts.pop_back();
        }
    }

    std::vector<QPointF> m_Points;
    std::vector<std::uint32_t> m_Starts;
};

using PolylineGeometryPtr = std::shared_ptr<const PolylineGeometry>;

} // namespace Qv::Controls::Graphs::Layout
