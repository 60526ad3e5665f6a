#include "ObservableListModel.h"

#include <utility>

namespace Qv::Platform {

ObservableListModel::ObservableListModel(ObservableListBase *list, DataFunction data,
                                         QObject *parent)
    : ListChangeFollower(parent)
    , m_Data(std::move(data))
{
    Follow(list);
}

int ObservableListModel::rowCount(const QModelIndex &parent) const
{
    return FollowedRowCount(parent);
}

QVariant ObservableListModel::data(const QModelIndex &index, int role) const
{
    if (!IsFollowedCell(index))
        return {};
    return m_Data ? m_Data(index.row(), role) : QVariant();
}

ObservableTableModel::ObservableTableModel(ObservableListBase *list, QStringList headers,
                                           DataFunction data, WriteFunction write, QObject *parent)
    : ListChangeFollower(parent)
    , m_Headers(std::move(headers))
    , m_Data(std::move(data))
    , m_Write(std::move(write))
{
    Follow(list);
}

int ObservableTableModel::rowCount(const QModelIndex &parent) const
{
    return FollowedRowCount(parent);
}

int ObservableTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_Headers.size());
}

QVariant ObservableTableModel::data(const QModelIndex &index, int role) const
{
    if (!IsFollowedCell(index))
        return {};
    return m_Data ? m_Data(index.row(), index.column(), role) : QVariant();
}

bool ObservableTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_Write || role != Qt::EditRole || !IsFollowedCell(index))
        return false;
    if (!m_Write(index.row(), index.column(), value))
        return false;
    RowChanged(index.row());
    return true;
}

Qt::ItemFlags ObservableTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = ListChangeFollower::flags(index);
    if (index.isValid() && m_Write)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ObservableTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_Headers.size())
        return m_Headers[section];
    return ListChangeFollower::headerData(section, orientation, role);
}

} // namespace Qv::Platform
