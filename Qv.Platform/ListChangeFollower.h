#pragma once

#include "ObservableListBase.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace Qv::Platform {

// Announces an observable list's changes to a Qt item model as row changes, one to one: the
// model's begin call before the list changes, its end call after. Columns are the model's own.
template<typename Model>
class ListChangeFollower : public Model
{
public:
    // Announces that the cells of a row changed (a property of its item changed); a row outside
    // the list is ignored.
    void RowChanged(int row)
    {
        // Through the base: a list model keeps its column count private.
        const auto *model = static_cast<const QAbstractItemModel *>(this);
        if (row >= 0 && row < model->rowCount() && model->columnCount() > 0)
            emit this->dataChanged(this->index(row, 0), this->index(row, model->columnCount() - 1));
    }

protected:
    using Model::Model;

    void OnAboutToChange(const ListChange &change)
    {
        switch (change.Action) {
        case ListChange::Insert:
            this->beginInsertRows({}, change.Index, change.Index + change.Count - 1);
            break;
        case ListChange::Remove:
            this->beginRemoveRows({}, change.Index, change.Index + change.Count - 1);
            break;
        case ListChange::Move: {
            // Qt counts the destination in the list before the move.
            const int destination
                = change.NewIndex > change.Index ? change.NewIndex + change.Count : change.NewIndex;
            // A move onto itself is no move for Qt; it must then not be announced.
            m_MoveStarted = change.NewIndex != change.Index
                            && this->beginMoveRows(
                                {}, change.Index, change.Index + change.Count - 1, {}, destination);
            break;
        }
        case ListChange::Reset:
            if (DetectsAppends()) {
                // Announced once the list has changed, when it is known what the Reset did;
                // until then the model keeps its announced row count.
                m_CountBeforeReset = m_List ? m_List->Count() : 0;
                m_HoldsCount = true;
                RememberBeforeReset();
            } else {
                this->beginResetModel();
            }
            break;
        case ListChange::Replace:
            break;
        }
    }

    void OnChanged(const ListChange &change)
    {
        switch (change.Action) {
        case ListChange::Insert:
            this->endInsertRows();
            break;
        case ListChange::Remove:
            this->endRemoveRows();
            break;
        case ListChange::Move:
            if (std::exchange(m_MoveStarted, false))
                this->endMoveRows();
            break;
        case ListChange::Reset:
            if (!DetectsAppends()) {
                this->endResetModel();
                break;
            }
            AnnounceDeferredReset();
            break;
        case ListChange::Replace: {
            // Through the base: a list model keeps its column count private.
            const auto *model = static_cast<const QAbstractItemModel *>(this);
            const int lastColumn = std::max(0, model->columnCount() - 1);
            emit this->dataChanged(this->index(change.Index, 0),
                                   this->index(change.Index + change.Count - 1, lastColumn));
            break;
        }
        }
    }

    // A model that can tell whether a Reset kept the items it had and only added after them
    // (a batch appended in one notification) announces that Reset as an insert of the new rows,
    // which keeps the views' scroll position and selection. It remembers what it needs in
    // RememberBeforeReset and judges in ResetOnlyAppended, with the count before the Reset.
    virtual bool DetectsAppends() const { return false; }
    virtual void RememberBeforeReset() { }
    virtual bool ResetOnlyAppended(int countBefore) const
    {
        (void)countBefore;
        return false;
    }

    void AnnounceDeferredReset()
    {
        const int count = m_List ? m_List->Count() : 0;
        const bool appended = ResetOnlyAppended(m_CountBeforeReset);
        if (appended && count == m_CountBeforeReset) {
            m_HoldsCount = false;
        } else if (appended) {
            this->beginInsertRows({}, m_CountBeforeReset, count - 1);
            m_HoldsCount = false;
            this->endInsertRows();
        } else {
            this->beginResetModel();
            m_HoldsCount = false;
            this->endResetModel();
        }
    }

    // Follows the list until it is destroyed; the model is then empty.
    void Follow(ObservableListBase *list)
    {
        m_List = list;
        QObject::connect(list, &ObservableListBase::AboutToChange, this,
                         [this](const ListChange &change) { OnAboutToChange(change); });
        QObject::connect(list, &ObservableListBase::Changed, this,
                         [this](const ListChange &change) { OnChanged(change); });
        QObject::connect(list, &QObject::destroyed, this, [this] {
            this->beginResetModel();
            m_List = nullptr;
            this->endResetModel();
        });
    }

    // The list's items as rows: none under a parent, none once the list is gone.
    int FollowedRowCount(const QModelIndex &parent) const
    {
        if (parent.isValid() || !m_List)
            return 0;
        return m_HoldsCount ? m_CountBeforeReset : m_List->Count();
    }
    // The index names a cell of this model and the list is still there.
    bool IsFollowedCell(const QModelIndex &index) const
    {
        using Check = QAbstractItemModel::CheckIndexOption;
        return m_List && this->checkIndex(index, Check::IndexIsValid | Check::ParentIsInvalid);
    }

private:
    QPointer<ObservableListBase> m_List;
    bool m_MoveStarted = false;
    int m_CountBeforeReset = 0;
    bool m_HoldsCount = false;
};

} // namespace Qv::Platform
