#pragma once

#include "Internal/ListReorderCore.h"

#include <type_traits>

namespace Qv::Controls::Core {

// Alt+Up and Alt+Down move a list's selected item one place up or down (not past either end)
// through the host's move callback, and give the moved item the focus again. The keys are taken
// even when nothing can move, so the list does not move its selection instead.
template<typename T>
class ListBoxKeyboardReorder final
{
    static_assert(std::is_base_of_v<QObject, T>, "list items are objects");

public:
    using Move = Internal::KeyboardReorderCore::Move;

    ListBoxKeyboardReorder(QListView *list, Move move)
        : m_Core(new Internal::KeyboardReorderCore(list, std::move(move), [](QObject *item) {
            return qobject_cast<T *>(item) != nullptr;
        }))
    { }
    ~ListBoxKeyboardReorder() { delete m_Core; }
    ListBoxKeyboardReorder(const ListBoxKeyboardReorder &) = delete;
    ListBoxKeyboardReorder &operator=(const ListBoxKeyboardReorder &) = delete;

    bool MoveSelectedItem(int offset) { return m_Core && m_Core->MoveSelectedItem(offset); }

private:
    QPointer<Internal::KeyboardReorderCore> m_Core;
};

} // namespace Qv::Controls::Core
