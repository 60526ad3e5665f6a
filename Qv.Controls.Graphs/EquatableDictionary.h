#pragma once

#include "Internal/ValueSupport.h"

#include <QHash>

#include <memory>

namespace Qv::Controls::Graphs {

namespace Internal {
// Hash of a dictionary value; specialised where Qt has no qHash (brushes, dash styles).
template<class T>
struct ValueHash
{
    static size_t Get(const T &v) { return qHash(v); }
};
} // namespace Internal

// A read-only dictionary whose contribution is value equality and an order-independent hash.
// It wraps the given hash without copying it (Qt's implicit sharing), so two separately built
// values compare equal when their contents are.
template<class Key, class Value>
class EquatableDictionary final
{
public:
    using Inner = QHash<Key, Value>;

    EquatableDictionary() = default;
    explicit EquatableDictionary(Inner inner)
        : m_Inner(std::move(inner))
    { }

    qsizetype Count() const noexcept { return m_Inner.size(); }
    bool ContainsKey(const Key &key) const { return m_Inner.contains(key); }
    bool TryGetValue(const Key &key, Value &value) const
    {
        auto it = m_Inner.constFind(key);
        if (it == m_Inner.constEnd())
            return false;
        value = it.value();
        return true;
    }
    const Value *Find(const Key &key) const
    {
        auto it = m_Inner.constFind(key);
        return it == m_Inner.constEnd() ? nullptr : &it.value();
    }
    const Inner &Items() const noexcept { return m_Inner; }
    auto begin() const { return m_Inner.constBegin(); }
    auto end() const { return m_Inner.constEnd(); }

    bool Equals(const Inner &other) const
    {
        if (m_Inner.isSharedWith(other))
            return true;
        if (m_Inner.size() != other.size())
            return false;
        for (auto it = m_Inner.constBegin(); it != m_Inner.constEnd(); ++it) {
            auto found = other.constFind(it.key());
            if (found == other.constEnd() || !(found.value() == it.value()))
                return false;
        }
        return true;
    }

    friend bool operator==(const EquatableDictionary &a, const EquatableDictionary &b)
    {
        return &a == &b || a.Equals(b.m_Inner);
    }
    friend bool operator==(const EquatableDictionary &a, const Inner &b) { return a.Equals(b); }

    size_t Hash() const
    {
        size_t h = 0;
        for (auto it = m_Inner.constBegin(); it != m_Inner.constEnd(); ++it)
            h ^= Internal::HashCombine(qHash(it.key()),
                                       Internal::ValueHash<Value>::Get(it.value()));
        return h;
    }

private:
    Inner m_Inner;
};

// Dictionaries held by shared pointer: equal when the same object or equal by content.
template<class Key, class Value>
bool SameDictionary(const std::shared_ptr<const EquatableDictionary<Key, Value>> &a,
                    const std::shared_ptr<const EquatableDictionary<Key, Value>> &b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return *a == *b;
}

} // namespace Qv::Controls::Graphs
