#include "ObjectTableModel.h"

#include "../ItemRole.h"

#include <QLocale>
#include <QMetaProperty>

namespace Qv::Controls::Core::Internal {

ObjectTableModel::ObjectTableModel(QObject *parent)
    : ListChangeFollower(parent)
{ }

void ObjectTableModel::SetSource(Qv::Platform::ObservableListBase *list, ItemAt itemAt)
{
    beginResetModel();
    UnfollowAll();
    if (m_List)
        disconnect(m_List, nullptr, this, nullptr);
    m_List = list;
    m_ItemAt = std::move(itemAt);
    if (list) {
        Follow(list);
        // The rows' objects change with the list; their cells are followed anew.
        connect(list, &Qv::Platform::ObservableListBase::Changed, this, [this] {
            UnfollowAll();
            FollowAll();
        });
    }
    FollowAll();
    endResetModel();
}

void ObjectTableModel::SetColumns(std::vector<Column> columns)
{
    beginResetModel();
    UnfollowAll();
    m_Columns = std::move(columns);
    FollowAll();
    endResetModel();
}

QObject *ObjectTableModel::ItemAtRow(int row) const
{
    if (!m_List || !m_ItemAt || row < 0 || row >= m_List->Count())
        return nullptr;
    return m_ItemAt(row);
}

int ObjectTableModel::RowOf(const QObject *item) const
{
    for (int row = 0; item && m_List && row < m_List->Count(); ++row) {
        if (m_ItemAt(row) == item)
            return row;
    }
    return -1;
}

int ObjectTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_List ? 0 : m_List->Count();
}

int ObjectTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_Columns.size());
}

QVariant ObjectTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    QObject *item = ItemAtRow(index.row());
    if (!item)
        return {};
    if (role == ItemRole)
        return QVariant::fromValue(item);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Column &column = m_Columns[std::size_t(index.column())];
    const QVariant value = item->property(column.Property.constData());
    return column.Format ? column.Format(value) : DefaultFormat(value);
}

bool ObjectTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const Column &column = m_Columns[std::size_t(index.column())];
    QObject *item = ItemAtRow(index.row());
    if (!item || column.ReadOnly)
        return false;
    const QString text = value.toString();
    const QMetaObject *meta = item->metaObject();
    const int propertyIndex = meta->indexOfProperty(column.Property.constData());
    if (propertyIndex < 0)
        return false;
    const QMetaProperty property = meta->property(propertyIndex);
    const std::optional<QVariant> parsed
        = column.Parse ? column.Parse(text) : DefaultParse(text, property.metaType());
    if (!parsed)
        return false;
    property.write(item, *parsed);
    // The object may have kept another value; the cell shows whatever it holds now.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ObjectTableModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!m_Columns[std::size_t(index.column())].ReadOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ObjectTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= int(m_Columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_Columns[std::size_t(section)].Header;
}

QString ObjectTableModel::DefaultFormat(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

std::optional<QVariant> ObjectTableModel::DefaultParse(const QString &text, QMetaType type)
{
    bool ok = true;
    switch (type.id()) {
    case QMetaType::Double: {
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    case QMetaType::Int: {
        const int number = QLocale::c().toInt(text.trimmed(), &ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    default:
        return QVariant(text);
    }
}

void ObjectTableModel::OnItemPropertyChanged()
{
    const int row = RowOf(sender());
    if (row >= 0 && !m_Columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_Columns.size()) - 1));
}

void ObjectTableModel::FollowItem(QObject *item)
{
    if (!item)
        return;
    const QMetaObject *meta = item->metaObject();
    const QMetaMethod slot = metaObject()->method(
        metaObject()->indexOfSlot(QMetaObject::normalizedSignature("OnItemPropertyChanged()")));
    for (const Column &column : m_Columns) {
        const int propertyIndex = meta->indexOfProperty(column.Property.constData());
        if (propertyIndex < 0)
            continue;
        const QMetaProperty property = meta->property(propertyIndex);
        if (property.hasNotifySignal())
            connect(item, property.notifySignal(), this, slot, Qt::UniqueConnection);
    }
    m_Followed.emplace_back(item);
}

void ObjectTableModel::FollowAll()
{
    for (int row = 0; m_List && m_ItemAt && row < m_List->Count(); ++row)
        FollowItem(m_ItemAt(row));
}

void ObjectTableModel::UnfollowAll()
{
    for (const QPointer<QObject> &item : m_Followed) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_Followed.clear();
}

} // namespace Qv::Controls::Core::Internal
