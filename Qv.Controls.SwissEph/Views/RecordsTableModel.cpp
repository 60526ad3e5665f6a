#include "RecordsTableModel.h"

#include <Qv.Controls.Core/ItemRole.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.RecordGenerators/Export/RecordRowFormatter.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

namespace Qv::Controls::SwissEph::Views {

using RecordGenerators::Export::RecordRowFormatter;
using RecordGenerators::Records::Record;
using RecordGenerators::Records::RecordColumnIds;

RecordsTableModel::RecordsTableModel(QObject *parent, const Platform::Culture &culture)
    : ListChangeFollower(parent)
    , m_DateText(culture)
{ }

void RecordsTableModel::SetSource(RecordList *records)
{
    if (m_Records == records)
        return;
    beginResetModel();
    if (m_Records)
        disconnect(m_Records, nullptr, this, nullptr);
    m_Records = records;
    if (records)
        Follow(records);
    endResetModel();
}

void RecordsTableModel::AppendColumn(RecordsColumn column)
{
    const int index = int(m_Columns.size());
    beginInsertColumns({}, index, index);
    m_Columns.push_back(std::move(column));
    endInsertColumns();
}

void RecordsTableModel::RemoveColumn(int index)
{
    if (index < 0 || index >= int(m_Columns.size()))
        return;
    beginRemoveColumns({}, index, index);
    m_Columns.erase(m_Columns.begin() + index);
    endRemoveColumns();
}

RecordsTableModel::RecordPtr RecordsTableModel::RecordAt(int row) const
{
    if (!m_Records || row < 0 || row >= m_Records->Count())
        return nullptr;
    return m_Records->At(row);
}

QString RecordsTableModel::CellText(const Record &record, int column) const
{
    if (column < 0 || column >= int(m_Columns.size()))
        return {};
    const QString &tag = m_Columns[std::size_t(column)].Tag;
    if (tag == RecordColumnIds::DateTime)
        return m_DateText(record);
    return RecordRowFormatter::GetValue(&record, tag, Platform::Culture::Current());
}

int RecordsTableModel::rowCount(const QModelIndex &parent) const
{
    return m_Records ? FollowedRowCount(parent) : 0;
}

int RecordsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_Columns.size());
}

QVariant RecordsTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_Records || !IsFollowedCell(index))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const RecordPtr &record = m_Records->At(index.row());
        return record ? CellText(*record, index.column()) : QString();
    }
    case Core::ItemRole:
        return QVariant::fromValue(m_Records->At(index.row()));
    case Core::Styles::ItemViewStyles::CellClassRole: {
        const QString &cellClass = m_Columns[std::size_t(index.column())].CellClass;
        return cellClass.isEmpty() ? QStringList() : QStringList{cellClass};
    }
    case Qt::TextAlignmentRole:
        return m_Columns[std::size_t(index.column())].CellClass
                       == Core::Styles::ItemViewStyles::AlignRightCellClass
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RecordsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_Columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_Columns[std::size_t(section)].Header;
    return {};
}

Qt::ItemFlags RecordsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Draggable, so that a press on a selected row keeps a selection of several rows.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void RecordsTableModel::RememberBeforeReset()
{
    const int count = m_Records ? m_Records->Count() : 0;
    m_FirstBeforeReset = count > 0 ? m_Records->At(0) : nullptr;
    m_LastBeforeReset = count > 0 ? m_Records->At(count - 1) : nullptr;
}

bool RecordsTableModel::ResetOnlyAppended(int countBefore) const
{
    if (!m_Records || m_Records->Count() < countBefore)
        return false;
    if (countBefore == 0)
        return true;
    return m_Records->At(0) == m_FirstBeforeReset
           && m_Records->At(countBefore - 1) == m_LastBeforeReset;
}

} // namespace Qv::Controls::SwissEph::Views
