#pragma once

#include "Exceptions.h"
#include "ObservableListBase.h"

#include <algorithm>
#include <vector>

namespace Qv::Platform {

// The project's observable collection: a vector whose every change is announced through the
// signals of ObservableListBase. AddRange and ResetTo announce a single Reset; InsertRange
// announces one Insert of the whole range, so listeners learn which items arrived.
template<typename T>
class ObservableList : public ObservableListBase
{
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit ObservableList(QObject *parent = nullptr)
        : ObservableListBase(parent)
    { }
    explicit ObservableList(std::vector<T> items, QObject *parent = nullptr)
        : ObservableListBase(parent)
        , m_Items(std::move(items))
    { }

    int Count() const override { return int(m_Items.size()); }
    bool IsEmpty() const { return m_Items.empty(); }
    const T &At(int index) const
    {
        CheckIndex(index, Count());
        return m_Items[std::size_t(index)];
    }
    const T &operator[](int index) const { return At(index); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    const std::vector<T> &Items() const { return m_Items; }

    int IndexOf(const T &item) const
    {
        const auto it = std::find(m_Items.begin(), m_Items.end(), item);
        return it == m_Items.end() ? -1 : int(it - m_Items.begin());
    }
    bool Contains(const T &item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(Count(), std::move(item)); }

    // Makes room for that many items in all, without a change to announce.
    void Reserve(int capacity) { m_Items.reserve(std::size_t(std::max(capacity, 0))); }

    void Insert(int index, T item)
    {
        CheckIndex(index, Count() + 1);
        Notify({ListChange::Insert, index, 1, -1}, true,
               [&] { m_Items.insert(m_Items.begin() + index, std::move(item)); });
    }

    // Appends all items and announces one Reset (also for none).
    void AddRange(std::vector<T> items)
    {
        Notify({ListChange::Reset, -1, 0, -1}, true, [&] {
            m_Items.insert(m_Items.end(), std::make_move_iterator(items.begin()),
                           std::make_move_iterator(items.end()));
        });
    }

    // Inserts all items at index with one Insert change over their range (nothing for none).
    void InsertRange(int index, std::vector<T> items)
    {
        CheckIndex(index, Count() + 1);
        if (items.empty())
            return;
        Notify({ListChange::Insert, index, int(items.size()), -1}, true, [&] {
            m_Items.insert(m_Items.begin() + index, std::make_move_iterator(items.begin()),
                           std::make_move_iterator(items.end()));
        });
    }

    void RemoveAt(int index)
    {
        CheckIndex(index, Count());
        Notify({ListChange::Remove, index, 1, -1}, true,
               [&] { m_Items.erase(m_Items.begin() + index); });
    }

    bool Remove(const T &item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    void Replace(int index, T item)
    {
        CheckIndex(index, Count());
        Notify({ListChange::Replace, index, 1, -1}, false,
               [&] { m_Items[std::size_t(index)] = std::move(item); });
    }

    // Moves the item at oldIndex so that it ends up at newIndex.
    void Move(int oldIndex, int newIndex)
    {
        CheckIndex(oldIndex, Count());
        CheckIndex(newIndex, Count());
        Notify({ListChange::Move, oldIndex, 1, newIndex}, false, [&] {
            T item = std::move(m_Items[std::size_t(oldIndex)]);
            m_Items.erase(m_Items.begin() + oldIndex);
            m_Items.insert(m_Items.begin() + newIndex, std::move(item));
        });
    }

    void Clear()
    {
        Notify({ListChange::Reset, -1, 0, -1}, true, [&] { m_Items.clear(); });
    }

    // Empties the list as Clear does and hands its items over, to be destroyed elsewhere.
    std::vector<T> TakeAll()
    {
        std::vector<T> taken;
        Notify({ListChange::Reset, -1, 0, -1}, true, [&] { taken.swap(m_Items); });
        return taken;
    }

    // Replaces the whole content with one Reset.
    void ResetTo(std::vector<T> items)
    {
        Notify({ListChange::Reset, -1, 0, -1}, true, [&] { m_Items = std::move(items); });
    }

private:
    static void CheckIndex(int index, int limit)
    {
        if (index < 0 || index >= limit)
            throw ArgumentOutOfRangeError(
                QStringLiteral("Index was out of range. Must be non-negative and less than the "
                               "size of the collection."),
                QStringLiteral("index"));
    }

    std::vector<T> m_Items;
};

} // namespace Qv::Platform
