#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QEvent;
class QWidget;
QT_END_NAMESPACE

namespace Orvane::Views::Internal {

// Whether a view is in the visual tree: it is from the moment it has a parent (its host) or is
// first shown as a window of its own, and leaves it when it loses its parent.
class VisualTreeAttachment final
{
public:
    enum class Change { None, Attached, Detached };

    // Reads the event the view has just handled; says whether the view entered or left.
    Change Follow(const QWidget &view, const QEvent &event);
    // Follows the event and runs attached or detached on a change.
    template<typename Attached, typename Detached>
    void Follow(const QWidget &view, const QEvent &event, Attached &&attached, Detached &&detached)
    {
        switch (Follow(view, event)) {
        case Change::Attached:
            attached();
            break;
        case Change::Detached:
            detached();
            break;
        case Change::None:
            break;
        }
    }

private:
    bool m_IsAttached = false;
};

} // namespace Orvane::Views::Internal
