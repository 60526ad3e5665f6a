#pragma once

#include "ISearchableRecordsGrid.h"
#include "RecordsTableModel.h"
#include "ViewServices.h"

#include <Qv.Controls.SwissEph/ViewModels/GridColumns.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/DateTime.h>
#include <Qv.RecordGenerators/Records/Record.h>

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QTableView>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Qv::Controls::SwissEph::Views {

class RecordsHeaderView;

// The local date-times of the first and the last record of a selection of several records.
struct EventRangeSelection
{
    Platform::DateTime First;
    Platform::DateTime Last;
};

// Sent when several records are selected; nothing in the program listens to it.
struct EventRangeSelectedMessage
{
    EventRangeSelection Range;
};

// A grid of records with the record tools: copying the selected records as a Markdown table or
// as tab-delimited text, finding the record nearest a date, announcing a selected range and
// keeping the selected record in view when the grid is shown again. Its columns are reached
// through GridColumns, as layouts and the plane gate see them.
class RecordsDataGridBase : public QTableView, public ISearchableRecordsGrid
{
    Q_OBJECT

public:
    using RecordPtr = RecordGenerators::Records::RecordPtr;
    using RecordList = RecordGenerators::Records::RecordList;

    ~RecordsDataGridBase() override;

    // The records shown, read in place; none empties the grid.
    void SetItemsSource(RecordsTableModel::RecordList *records);
    RecordsTableModel::RecordList *ItemsSource() const { return m_Model->Source(); }
    RecordsTableModel *RecordsModel() const { return m_Model; }
    RecordsHeaderView *RecordsHeader() const { return m_Header; }

    // The columns as layouts see them, in collection order.
    ViewModels::GridColumns &GridColumns() const;
    // Adds a column at the end, at the end of the display order, shown.
    ViewModels::GridColumn *AddColumn(RecordsColumn column);
    // Removes the column at the collection index.
    void RemoveColumnAt(int index);
    int ColumnCount() const;
    // The collection index of the first column with the tag, or -1.
    int ColumnIndexOf(const QString &tag) const;

    // The selected record: the current row's record when it is selected.
    RecordPtr SelectedItem() const;
    // Selects only the record's row (none clears the selection).
    void SetSelectedItem(const RecordPtr &record);
    // The selected records in the order they were selected.
    RecordList SelectedItems() const;
    // The selected rows in the order they were selected.
    const std::vector<int> &SelectedRows() const { return m_SelectionOrder; }

    Platform::AsyncCommand *CopyRecordsAsMarkdownCmd() const { return m_CopyAsMarkdownCmd; }
    Platform::AsyncCommand *CopyRecordsAsTabDelimitedCmd() const { return m_CopyAsTabDelimitedCmd; }
    Platform::Command *FindNearestRecordCmd() const { return m_FindNearestRecordCmd; }
    Platform::ICommand *FindNearestEventCmd() const override { return m_FindNearestRecordCmd; }
    // Bound by the study view to the view model's copy commands; run by the copy menu.
    Platform::ICommand *CopyEventDateCmd() const { return m_CopyEventDateCmd; }
    void SetCopyEventDateCmd(Platform::ICommand *command);
    Platform::ICommand *CopyEventDateTimeCmd() const { return m_CopyEventDateTimeCmd; }
    void SetCopyEventDateTimeCmd(Platform::ICommand *command);

    // Starts as the local date, at midnight, of the day the class was first used.
    std::optional<Platform::DateTime> SearchDateTime() const override { return m_SearchDateTime; }
    void SetSearchDateTime(std::optional<Platform::DateTime> value) override;

    // The view leaves: the grid stops following its records and its selection, for good.
    void DetachFromView();

    QCoro::Task<void> CopyRecordsAsMarkdown();
    QCoro::Task<void> CopyRecordsAsTabDelimited();
    bool CanCopyRecords() const;
    void ScrollToNearestRecordCmd();
    bool CanExecuteFindNearestRecordCmd() const;
    // Selects and centres the record nearest noon of the date's day; the first of equally near
    // records wins.
    void ScrollToNearestRecord(std::optional<Platform::DateTime> date);
    // The row of the record nearest the target moment; -1 for none.
    static int NearestRecordRow(const RecordsTableModel::RecordList &records,
                                const Platform::DateTime &date);

    // Tab-delimited text of the records over the grid's visible columns in display order.
    static QString GetTabDelimitedRecords(const RecordsDataGridBase &grid,
                                          const RecordList &records);
    static QString GetTabDelimitedRecords(const QStringList &columns, const QStringList &headers,
                                          const RecordList &records);
    static QString GetMarkdownTableRecords(const QStringList &columns, const QStringList &headers,
                                           const RecordList &records);

signals:
    void SearchDateTimeChanged();
    void SelectedItemChanged();
    void CopyEventDateCmdChanged();
    void CopyEventDateTimeCmdChanged();
    // The selection changed (its order too).
    void SelectedItemsChanged();

protected:
    explicit RecordsDataGridBase(QWidget *parent = nullptr,
                                 ViewServices services = ViewServices::Ambient(
                                     QStringLiteral("Qv.Controls.SwissEph.RecordsDataGrid")));

    const ViewServices &Services() const { return m_Services; }
    // Whether columns are being arranged by code (moves are then no reorder by the user).
    bool IsArranging() const;

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Records leave the grid by the study view's drag-out, never by Qt's own drag.
    void startDrag(Qt::DropActions supportedActions) override;

    void Control_OnLoaded();
    void DataGrid_OnSelectionChanged();

private:
    class Columns;
    class Column;
    friend class Columns;
    friend class Column;

    // The visible columns in display order: identifiers and headers.
    void VisibleColumns(QStringList &identifiers, QStringList &headers) const;
    QCoro::Task<void> Copy(bool asMarkdown);
    void OnSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void RebuildSelectionOrder();
    // The selected record anew: the current row's when it is selected, else the first selected.
    void UpdateSelectedItem();
    // The width a column needs for its title and the texts of the rows first to last.
    int MeasureColumn(int logical, int firstRow, int lastRow) const;
    void SizeNewColumn(int logical);
    void SizeColumnsToRecords();
    // Widens the visible columns that the rows first to last need wider; none gets narrower.
    void GrowColumnsToRows(int firstRow, int lastRow);

    ViewServices m_Services;
    RecordsTableModel *m_Model;
    RecordsHeaderView *m_Header;
    std::unique_ptr<Columns> m_Columns;
    Platform::AsyncCommand *m_CopyAsMarkdownCmd;
    Platform::AsyncCommand *m_CopyAsTabDelimitedCmd;
    Platform::Command *m_FindNearestRecordCmd;
    QPointer<Platform::ICommand> m_CopyEventDateCmd;
    QPointer<Platform::ICommand> m_CopyEventDateTimeCmd;
    std::optional<Platform::DateTime> m_SearchDateTime;
    std::vector<int> m_SelectionOrder;
    std::unordered_set<int> m_SelectedRows;
    RecordPtr m_SelectedItem;
    bool m_Loaded = false;
    bool m_Detached = false;
};

} // namespace Qv::Controls::SwissEph::Views
