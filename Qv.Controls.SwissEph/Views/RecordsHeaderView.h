#pragma once

#include <Qv.Controls.Core/FlatHeaderView.h>

#include <functional>

namespace Qv::Controls::SwissEph::Views {

// The records grid's column header: wrapped titles (the flat header), each column held between
// its minimum and maximum width, and one pinned column that cannot be dragged.
class RecordsHeaderView final : public Core::FlatHeaderView
{
    Q_OBJECT

public:
    // The width limits of a logical column.
    using WidthLimits = std::function<std::pair<int, int>(int logicalIndex)>;
    // Whether a logical column is the pinned one.
    using IsPinned = std::function<bool(int logicalIndex)>;

    explicit RecordsHeaderView(QWidget *parent = nullptr);

    void SetWidthLimits(WidthLimits limits) { m_Limits = std::move(limits); }
    void SetIsPinned(IsPinned isPinned) { m_IsPinned = std::move(isPinned); }
    // The width within the column's limits.
    int Clamp(int logicalIndex, int width) const;
    // Whether the user is dragging a section to another place.
    bool IsUserMoving() const { return m_UserMoving; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void OnSectionResized(int logicalIndex, int oldSize, int newSize);

    WidthLimits m_Limits;
    IsPinned m_IsPinned;
    bool m_Clamping = false;
    bool m_UserMoving = false;
    bool m_MovableBeforePress = true;
};

} // namespace Qv::Controls::SwissEph::Views
