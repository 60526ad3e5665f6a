#pragma once

#include <QObject>

namespace Qv::Platform {

// One change of an observable list. Insert and Remove cover Count items from Index; Replace
// the items from Index; Move one block of Count items from Index so that it starts at NewIndex
// in the list after the move; Reset anything.
struct ListChange
{
    enum Kind { Insert, Remove, Replace, Move, Reset };
    Kind Action = Reset;
    int Index = -1;
    int Count = 0;
    int NewIndex = -1;

    friend bool operator==(const ListChange &, const ListChange &) = default;
};

// The non-template core of ObservableList<T>: the signals and the re-entrancy rule.
class ObservableListBase : public QObject
{
    Q_OBJECT

public:
    explicit ObservableListBase(QObject *parent = nullptr);

    virtual int Count() const = 0;

signals:
    // Before the list changes (for item models, which must be told first) ...
    void AboutToChange(const Qv::Platform::ListChange &change);
    // ... and after it.
    void Changed(const Qv::Platform::ListChange &change);
    // After a change that altered the number of items (Reset included).
    void CountChanged();
    // After every change, before `Changed`: the items as a whole are different.
    void ItemsChanged();

protected:
    // Refuses a change made from inside a handler of this list's change notification while more
    // than one receiver listens: the others would see a list that no longer matches what they
    // were told.
    void CheckReentrancy() const;

    // Runs the change between the two notifications; the guard holds while `Changed` is sent.
    template<typename Fn>
    void Notify(const ListChange &change, bool countChanges, Fn &&apply)
    {
        CheckReentrancy();
        emit AboutToChange(change);
        apply();
        ++m_Notifying;
        struct Done
        {
            int &Counter;
            ~Done() { --Counter; }
        } done{m_Notifying};
        if (countChanges)
            emit CountChanged();
        emit ItemsChanged();
        emit Changed(change);
    }

    // A Reset without a change of content, for views that must refresh (sorting, totals).
    void AnnounceReset()
    {
        const ListChange reset{ListChange::Reset, -1, 0, -1};
        emit AboutToChange(reset);
        ++m_Notifying;
        emit Changed(reset);
        --m_Notifying;
    }

    int m_Notifying = 0;
    // Connections to `Changed` that the list's own subclass made; they do not count as listeners
    // for the re-entrancy rule.
    int m_OwnReceivers = 0;
};

} // namespace Qv::Platform

Q_DECLARE_METATYPE(Qv::Platform::ListChange)
