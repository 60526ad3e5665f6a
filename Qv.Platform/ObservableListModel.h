#pragma once

#include "ListChangeFollower.h"
#include "ObservableList.h"

#include <QAbstractListModel>
#include <QPointer>

#include <functional>

namespace Qv::Platform {

// Shows an observable list to Qt's item views: rows follow the list's changes one to one; the
// data of a row comes from a function given the row and the role.
class ObservableListModel : public ListChangeFollower<QAbstractListModel>
{
    Q_OBJECT

public:
    using DataFunction = std::function<QVariant(int row, int role)>;

    ObservableListModel(ObservableListBase *list, DataFunction data, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    DataFunction m_Data;
};

// A model over a typed list whose display text comes from a function of the item.
template<typename T, typename TextOf>
ObservableListModel *MakeListModel(ObservableList<T> *list, TextOf textOf,
                                   QObject *parent = nullptr)
{
    return new ObservableListModel(
        list,
        [list, textOf](int row, int role) -> QVariant {
            if (role != Qt::DisplayRole)
                return {};
            return QVariant::fromValue(textOf(list->At(row)));
        },
        parent);
}

} // namespace Qv::Platform
