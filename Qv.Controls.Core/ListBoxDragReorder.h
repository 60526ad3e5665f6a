#pragma once

#include "Internal/ListReorderCore.h"

#include <type_traits>

namespace Qv::Controls::Core {

// Lets the user drag an item of a list to another place, with a translucent ghost of the item
// that follows the pointer over an overlay canvas. A press becomes a drag once the pointer has
// moved more than 4 pixels on either axis. A drop on another item moves the dragged one to that
// item's place, a drop on empty space to the end; a drop on itself, or anything dragged in from
// elsewhere, moves nothing. The behaviour moves nothing itself: it calls the host's move callback
// (source index, target index), which moves the item in the bound collection. The list's model
// gives each row's item under ItemRole, and the host lets the list accept drops.
template<typename T>
class ListBoxDragReorder final
{
    static_assert(std::is_base_of_v<QObject, T>, "list items are objects");

public:
    using GhostContent = std::function<QWidget *(T *item)>;
    using Move = Internal::DragReorderCore::Move;
    using DragStarter = Internal::DragReorderCore::DragStarter;

    // Without a drag starter the platform's drag and drop runs the drag.
    ListBoxDragReorder(QListView *list, QWidget *canvas, double ghostWidth,
                       GhostContent ghostContent, Move move, DragStarter starter = {})
        : m_Core(new Internal::DragReorderCore(
            list, canvas, ghostWidth,
            [ghostContent](QObject *item) -> QWidget * {
                return ghostContent ? ghostContent(qobject_cast<T *>(item)) : nullptr;
            },
            std::move(move), std::move(starter),
            [](QObject *item) { return qobject_cast<T *>(item) != nullptr; }))
    { }
    ~ListBoxDragReorder() { delete m_Core; }
    ListBoxDragReorder(const ListBoxDragReorder &) = delete;
    ListBoxDragReorder &operator=(const ListBoxDragReorder &) = delete;

    // Where drag failures are logged; none by default.
    void SetLogger(Qv::Platform::Logger logger) { m_Core->Logger = std::move(logger); }
    void CompleteDrop(T *target) { m_Core->CompleteDrop(target); }
    QColor GhostBackground() const { return m_Core->GhostBackground(); }
    // The working parts (tests look at the pending and dragged item and the ghost).
    Internal::DragReorderCore *Core() const { return m_Core; }

private:
    // Owned; the pointer clears itself when the list goes first and takes the core with it.
    QPointer<Internal::DragReorderCore> m_Core;
};

} // namespace Qv::Controls::Core
