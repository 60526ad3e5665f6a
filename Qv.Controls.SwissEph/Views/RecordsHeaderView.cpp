#include "RecordsHeaderView.h"

#include <QMouseEvent>

#include <algorithm>

namespace Qv::Controls::SwissEph::Views {

RecordsHeaderView::RecordsHeaderView(QWidget *parent)
    : FlatHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    connect(this, &QHeaderView::sectionResized, this, &RecordsHeaderView::OnSectionResized);
}

int RecordsHeaderView::Clamp(int logicalIndex, int width) const
{
    if (!m_Limits)
        return width;
    const auto [minimum, maximum] = m_Limits(logicalIndex);
    return std::clamp(width, minimum, std::max(minimum, maximum));
}

void RecordsHeaderView::OnSectionResized(int logicalIndex, int, int newSize)
{
    // Hidden sections have size 0; they keep their width for when they are shown again.
    if (m_Clamping || newSize == 0)
        return;
    const int clamped = Clamp(logicalIndex, newSize);
    if (clamped == newSize)
        return;
    m_Clamping = true;
    resizeSection(logicalIndex, clamped);
    m_Clamping = false;
}

void RecordsHeaderView::mousePressEvent(QMouseEvent *event)
{
    m_MovableBeforePress = sectionsMovable();
    const int logical = logicalIndexAt(event->position().toPoint());
    // The pinned column cannot be picked up; other columns can still be dropped before it
    // (the grid then puts it back in front).
    if (m_MovableBeforePress && logical >= 0 && m_IsPinned && m_IsPinned(logical))
        setSectionsMovable(false);
    m_UserMoving = sectionsMovable();
    FlatHeaderView::mousePressEvent(event);
}

void RecordsHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    FlatHeaderView::mouseReleaseEvent(event);
    m_UserMoving = false;
    setSectionsMovable(m_MovableBeforePress);
}

} // namespace Qv::Controls::SwissEph::Views
