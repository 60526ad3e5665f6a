#include "ObservableListModel.h"

#include <utility>

namespace Qv::Platform {

ObservableListModel::ObservableListModel(ObservableListBase *list, DataFunction data,
                                         QObject *parent)
    : QAbstractListModel(parent)
    , m_List(list)
    , m_Data(std::move(data))
{
    connect(list, &ObservableListBase::aboutToChange, this, &ObservableListModel::OnAboutToChange);
    connect(list, &ObservableListBase::changed, this, &ObservableListModel::OnChanged);
    connect(list, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_List = nullptr;
        endResetModel();
    });
}

int ObservableListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_List)
        return 0;
    return m_List->Count();
}

QVariant ObservableListModel::data(const QModelIndex &index, int role) const
{
    if (!m_List
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_Data ? m_Data(index.row(), role) : QVariant();
}

void ObservableListModel::OnAboutToChange(const ListChange &change)
{
    switch (change.Action) {
    case ListChange::Insert:
        beginInsertRows({}, change.Index, change.Index + change.Count - 1);
        break;
    case ListChange::Remove:
        beginRemoveRows({}, change.Index, change.Index + change.Count - 1);
        break;
    case ListChange::Move: {
        // Qt counts the destination in the list before the move.
        const int destination
            = change.NewIndex > change.Index ? change.NewIndex + change.Count : change.NewIndex;
        // A move onto itself is no move for Qt; it must then not be announced.
        m_MoveStarted
            = change.NewIndex != change.Index
              && beginMoveRows({}, change.Index, change.Index + change.Count - 1, {}, destination);
        break;
    }
    case ListChange::Reset:
        beginResetModel();
        break;
    case ListChange::Replace:
        break;
    }
}

void ObservableListModel::OnChanged(const ListChange &change)
{
    switch (change.Action) {
    case ListChange::Insert:
        endInsertRows();
        break;
    case ListChange::Remove:
        endRemoveRows();
        break;
    case ListChange::Move:
        if (std::exchange(m_MoveStarted, false))
            endMoveRows();
        break;
    case ListChange::Reset:
        endResetModel();
        break;
    case ListChange::Replace:
        emit dataChanged(index(change.Index), index(change.Index + change.Count - 1));
        break;
    }
}

} // namespace Qv::Platform
