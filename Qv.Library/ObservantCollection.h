#pragma once

#include "Internal/ItemChangeRelay.h"

#include <Qv.Platform/ObservableList.h>

#include <memory>
#include <type_traits>

namespace Qv::Library {

// An observable collection of observable objects (QObjects) that also announces any property
// change of any of its items as a Reset, so that views which sort, filter or total refresh.
// Items are held by shared_ptr; a null item is kept but not watched.
template<typename T>
class ObservantCollection : public Qv::Platform::ObservableList<std::shared_ptr<T>>
{
    static_assert(std::is_base_of_v<QObject, T>, "The items of an ObservantCollection must be "
                                                 "observable objects (QObjects).");
    using Base = Qv::Platform::ObservableList<std::shared_ptr<T>>;

public:
    explicit ObservantCollection(QObject *parent = nullptr)
        : Base(parent)
        , m_Relay(new Internal::ItemChangeRelay(this))
    {
        using Qv::Platform::ListChange;
        QObject::connect(m_Relay, &Internal::ItemChangeRelay::ItemChanged, this,
                         [this] { this->AnnounceReset(); });
        // Items leave before the change and come in after it.
        QObject::connect(this, &Qv::Platform::ObservableListBase::AboutToChange, m_Relay,
                         [this](const ListChange &change) {
                             switch (change.Action) {
                             case ListChange::Remove:
                             case ListChange::Replace:
                                 for (int i = change.Index; i < change.Index + change.Count; ++i)
                                     m_Relay->Unwatch(this->At(i).get());
                                 break;
                             case ListChange::Reset:
                                 for (const auto &item : *this)
                                     m_Relay->Unwatch(item.get());
                                 break;
                             default:
                                 break;
                             }
                         });
        QObject::connect(this, &Qv::Platform::ObservableListBase::Changed, m_Relay,
                         [this](const ListChange &change) {
                             switch (change.Action) {
                             case ListChange::Insert:
                             case ListChange::Replace:
                                 for (int i = change.Index; i < change.Index + change.Count; ++i)
                                     m_Relay->Watch(this->At(i).get());
                                 break;
                             case ListChange::Reset:
                                 for (const auto &item : *this)
                                     m_Relay->Watch(item.get());
                                 break;
                             default:
                                 break;
                             }
                         });
        ++this->m_OwnReceivers;
    }

private:
    Internal::ItemChangeRelay *m_Relay;
};

} // namespace Qv::Library
