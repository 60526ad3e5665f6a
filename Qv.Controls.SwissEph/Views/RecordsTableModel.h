#pragma once

#include <Qv.Platform/Culture.h>
#include <Qv.Platform/ListChangeFollower.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.RecordGenerators/Export/LongDateTimeText.h>
#include <Qv.RecordGenerators/Records/Record.h>

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace Qv::Controls::SwissEph::Views {

// One column of the records grid: the tag it is known by ("DateTime", "RecordMetrics[n]"), its
// header, its width limits and its cell class.
struct RecordsColumn
{
    QString Tag;
    QString Header;
    int MinWidth = 0;
    int MaxWidth = 16777215;
    // "regularCell" or "cellAlignRight".
    QString CellClass;

    friend bool operator==(const RecordsColumn &, const RecordsColumn &) = default;
};

// The records of a study as table rows, read in place from the view model's list: a batch
// appended to the list arrives as inserted rows, so the grid keeps its scroll position and
// selection while a run delivers its results.
class RecordsTableModel final : public Qv::Platform::ListChangeFollower<QAbstractTableModel>
{
    Q_OBJECT

public:
    using RecordPtr = RecordGenerators::Records::RecordPtr;
    using RecordList = Platform::ObservableList<RecordPtr>;

    // Dates show in the long date-time pattern of the culture's family.
    explicit RecordsTableModel(QObject *parent = nullptr,
                               const Platform::Culture &culture = Platform::Culture::Current());

    // Follows the list; none empties the table.
    void SetSource(RecordList *records);
    RecordList *Source() const { return m_Records; }

    const std::vector<RecordsColumn> &Columns() const { return m_Columns; }
    void AppendColumn(RecordsColumn column);
    void RemoveColumn(int index);

    // The record of a row, or none.
    RecordPtr RecordAt(int row) const;
    // The text a cell shows.
    QString CellText(const RecordGenerators::Records::Record &record, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool DetectsAppends() const override { return true; }
    void RememberBeforeReset() override;
    bool ResetOnlyAppended(int countBefore) const override;

private:
    QPointer<RecordList> m_Records;
    RecordGenerators::Export::LongDateTimeText m_DateText;
    std::vector<RecordsColumn> m_Columns;
    // The first and last record before a Reset: an append keeps both where they were.
    RecordPtr m_FirstBeforeReset;
    RecordPtr m_LastBeforeReset;
};

} // namespace Qv::Controls::SwissEph::Views
