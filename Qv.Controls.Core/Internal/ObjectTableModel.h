#pragma once

#include <Qv.Platform/ListChangeFollower.h>

#include <QAbstractTableModel>
#include <QByteArray>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace Qv::Controls::Core::Internal {

// A table over an observable list of objects: one row per object, one column per property.
// Rows follow the list's changes, cells follow the objects' change signals, and an edited cell
// writes its property (an object may refuse the value; the cell then shows what it kept).
class ObjectTableModel final : public Qv::Platform::ListChangeFollower<QAbstractTableModel>
{
    Q_OBJECT

public:
    struct Column
    {
        QString Header;
        QByteArray Property;
        bool ReadOnly = false;
        // The text of a value; by default numbers in their shortest invariant form.
        std::function<QString(const QVariant &)> Format{};
        // The value of a typed text; none leaves the property alone. By default the text is read
        // in the property's type (numbers in the invariant culture).
        std::function<std::optional<QVariant>(const QString &)> Parse{};
        // The object name of the cell's editor; empty for the grid's own.
        QString EditorName{};
    };

    using ItemAt = std::function<QObject *(int row)>;

    explicit ObjectTableModel(QObject *parent = nullptr);

    void SetSource(Qv::Platform::ObservableListBase *list, ItemAt itemAt);
    void SetColumns(std::vector<Column> columns);
    const std::vector<Column> &Columns() const { return m_Columns; }
    QObject *ItemAtRow(int row) const;
    int RowOf(const QObject *item) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString DefaultFormat(const QVariant &value);
    static std::optional<QVariant> DefaultParse(const QString &text, QMetaType type);

private slots:
    void OnItemPropertyChanged();

private:
    void FollowItem(QObject *item);
    void FollowAll();
    void UnfollowAll();

    QPointer<Qv::Platform::ObservableListBase> m_List;
    ItemAt m_ItemAt;
    std::vector<Column> m_Columns;
    std::vector<QPointer<QObject>> m_Followed;
};

} // namespace Qv::Controls::Core::Internal
