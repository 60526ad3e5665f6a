#pragma once

#include "ListChangeFollower.h"
#include "ObservableList.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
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

// An observable list as a table: one row per item, the columns and their cells given by
// functions; a cell is editable exactly when a write function is given.
class ObservableTableModel : public ListChangeFollower<QAbstractTableModel>
{
    Q_OBJECT

public:
    using DataFunction = std::function<QVariant(int row, int column, int role)>;
    // Writes the value into the item; false when the item kept its value unchanged.
    using WriteFunction = std::function<bool(int row, int column, const QVariant &value)>;

    ObservableTableModel(ObservableListBase *list, QStringList headers, DataFunction data,
                         WriteFunction write = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_Headers;
    DataFunction m_Data;
    WriteFunction m_Write;
};

} // namespace Qv::Platform
