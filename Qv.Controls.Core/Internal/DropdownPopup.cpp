#include "DropdownPopup.h"

#include "../Dropdown.h"
#include "../Styles/DropdownStyles.h"

#include <Qv.Platform.Widgets/Entrance.h>

#include <QGuiApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace Qv::Controls::Core::Internal {

DropdownPopup::DropdownPopup(Dropdown *owner)
    : QFrame(owner, Qt::Popup)
    , m_Owner(owner)
    , m_List(new QListView(this))
{
    setObjectName(QStringLiteral("PopupBorder"));
    setFrameShape(QFrame::NoFrame);
    // The sheet's border is the frame: the list fills what lies inside it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_List);
    m_List->setObjectName(QStringLiteral("DropdownList"));
    m_List->setFrameShape(QFrame::NoFrame);
    m_List->setUniformItemSizes(true);
    m_List->setMouseTracking(true);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_List->setItemDelegate(new Styles::DropdownItemDelegate(owner, m_List));
    setFocusProxy(m_List);
    Qv::Platform::Widgets::Entrance::Attach(this, Styles::DropdownPopupFadeMs);
}

void DropdownPopup::ShowBelow(QWidget *anchor)
{
    ensurePolished();
    const int border = height() - contentsRect().height();
    const int fitting = std::max(1, (MaxDropDownHeight - border) / Styles::DropdownItemHeight);
    const int rows = m_List->model() ? m_List->model()->rowCount() : 0;
    m_List->setFixedHeight(std::clamp(rows, 1, fitting) * Styles::DropdownItemHeight);
    // A pop-up laid out before (a style change lays out hidden windows too) holds the minimum
    // size of the list's old height until its layout runs again, and would keep a band above
    // and below the rows: the layout runs now.
    layout()->activate();
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    QRect geometry(below, QSize(anchor->width(), m_List->height() + border));
    if (const QScreen *screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        if (geometry.bottom() > available.bottom())
            geometry.moveBottom(anchor->mapToGlobal(QPoint(0, 0)).y() - 1);
    }
    setGeometry(geometry);
    show();
}

void DropdownPopup::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    emit Opened();
}

void DropdownPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit Closed();
}

void DropdownPopup::mousePressEvent(QMouseEvent *event)
{
    // A press on the box itself closes the list; it must not reach the box again and reopen it.
    if (!rect().contains(event->position().toPoint())
        && m_Owner->rect().contains(m_Owner->mapFromGlobal(event->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

} // namespace Qv::Controls::Core::Internal
