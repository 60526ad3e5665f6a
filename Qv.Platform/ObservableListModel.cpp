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

} // namespace Qv::Platform
