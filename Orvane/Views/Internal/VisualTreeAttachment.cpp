#include "VisualTreeAttachment.h"

#include <QEvent>
#include <QWidget>

namespace Orvane::Views::Internal {

VisualTreeAttachment::Change VisualTreeAttachment::Follow(const QWidget &view, const QEvent &event)
{
    const bool enters = (event.type() == QEvent::ParentChange && view.parentWidget())
                        || event.type() == QEvent::Show;
    const bool leaves = event.type() == QEvent::ParentChange && !view.parentWidget();
    if (enters && !m_IsAttached) {
        m_IsAttached = true;
        return Change::Attached;
    }
    if (leaves && m_IsAttached) {
        m_IsAttached = false;
        return Change::Detached;
    }
    return Change::None;
}

} // namespace Orvane::Views::Internal
