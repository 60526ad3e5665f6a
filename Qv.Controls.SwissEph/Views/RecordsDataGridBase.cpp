#include "RecordsDataGridBase.h"

#include "RecordsHeaderView.h"

#include <Qv.Controls.Core/DataGridColumnOrder.h>
#include <Qv.Controls.Core/DataGridScrolling.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Messenger.h>
#include <Qv.RecordGenerators/Export/RecordRowFormatter.h>

#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QShowEvent>

#include <algorithm>
#include <unordered_set>

namespace Qv::Controls::SwissEph::Views {

using RecordGenerators::Export::RecordRowFormatter;
using ViewModels::GridColumn;

namespace {

// The search date the grid starts with: today at midnight, fixed at the class's first use.
Platform::DateTime FirstUseDate()
{
    static const Platform::DateTime date
        = Platform::DateTime::FromQDateTime(QDateTime::currentDateTime()).Date();
    return date;
}

constexpr std::int64_t HalfDayTicks = 12 * Platform::DateTime::TicksPerHour;

} // namespace

// One column of the grid as the layouts see it: its place and visibility are the header's.
class RecordsDataGridBase::Column final : public GridColumn
{
public:
    Column(RecordsDataGridBase *grid, int logical)
        : m_Grid(grid)
        , m_Logical(logical)
    { }

    int Logical() const { return m_Logical; }
    void SetLogical(int logical) { m_Logical = logical; }

    std::optional<QString> Tag() const override { return Definition().Tag; }
    std::optional<QString> Header() const override { return Definition().Header; }
    int DisplayIndex() const override { return m_Grid->horizontalHeader()->visualIndex(m_Logical); }
    void SetDisplayIndex(int index) override;
    bool IsVisible() const override { return !m_Grid->isColumnHidden(m_Logical); }
    void SetIsVisible(bool visible) override;
    bool IsAvailable() const override { return m_IsAvailable; }
    void SetIsAvailable(bool available) override { m_IsAvailable = available; }
    std::optional<bool> OverriddenVisibility() const override { return m_Overridden; }
    void SetOverriddenVisibility(std::optional<bool> visibility) override
    {
        m_Overridden = visibility;
    }

private:
    const RecordsColumn &Definition() const
    {
        return m_Grid->m_Model->Columns()[std::size_t(m_Logical)];
    }

    RecordsDataGridBase *m_Grid;
    int m_Logical;
    bool m_IsAvailable = true;
    std::optional<bool> m_Overridden;
};

class RecordsDataGridBase::Columns final : public ViewModels::GridColumns
{
public:
    explicit Columns(RecordsDataGridBase *grid)
        : m_Grid(grid)
    { }

    int Count() const override { return int(m_Columns.size()); }
    GridColumn *At(int index) const override { return m_Columns.at(std::size_t(index)).get(); }

    Column *Append()
    {
        m_Columns.push_back(std::make_unique<Column>(m_Grid, int(m_Columns.size())));
        return m_Columns.back().get();
    }
    void Remove(int index)
    {
        m_Columns.erase(m_Columns.begin() + index);
        for (std::size_t i = std::size_t(index); i < m_Columns.size(); ++i)
            m_Columns[i]->SetLogical(int(i));
    }

    // Moves and visibility changes made by code, not by the user.
    int Arranging = 0;

private:
    RecordsDataGridBase *m_Grid;
    std::vector<std::unique_ptr<Column>> m_Columns;
};

void RecordsDataGridBase::Column::SetDisplayIndex(int index)
{
    QHeaderView *header = m_Grid->horizontalHeader();
    const int from = header->visualIndex(m_Logical);
    index = std::clamp(index, 0, header->count() - 1);
    if (from < 0 || from == index)
        return;
    ++m_Grid->m_Columns->Arranging;
    header->moveSection(from, index);
    --m_Grid->m_Columns->Arranging;
}

void RecordsDataGridBase::Column::SetIsVisible(bool visible)
{
    if (IsVisible() == visible)
        return;
    ++m_Grid->m_Columns->Arranging;
    m_Grid->setColumnHidden(m_Logical, !visible);
    if (visible && m_Grid->horizontalHeader()->sectionSize(m_Logical) == 0)
        m_Grid->SizeNewColumn(m_Logical);
    --m_Grid->m_Columns->Arranging;
}

RecordsDataGridBase::RecordsDataGridBase(QWidget *parent, ViewServices services)
    : QTableView(parent)
    , m_Services(std::move(services))
    , m_Model(new RecordsTableModel(this))
    , m_Header(new RecordsHeaderView(this))
    , m_Columns(std::make_unique<Columns>(this))
    , m_SearchDateTime(FirstUseDate())
{
    setHorizontalHeader(m_Header);
    setModel(m_Model);
    m_Header->SetWidthLimits([this](int logical) {
        const auto &columns = m_Model->Columns();
        if (logical < 0 || logical >= int(columns.size()))
            return std::pair{0, 16777215};
        return std::pair{columns[std::size_t(logical)].MinWidth,
                         columns[std::size_t(logical)].MaxWidth};
    });
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    // One Tab stop: the arrows move among the records, Tab leaves the grid.
    setTabKeyNavigation(false);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->hide();
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);

    m_CopyAsMarkdownCmd
        = new Platform::AsyncCommand([this](QVariant) { return CopyRecordsAsMarkdown(); },
                                     [this](const QVariant &) { return CanCopyRecords(); }, this);
    m_CopyAsTabDelimitedCmd
        = new Platform::AsyncCommand([this](QVariant) { return CopyRecordsAsTabDelimited(); },
                                     [this](const QVariant &) { return CanCopyRecords(); }, this);
    m_FindNearestRecordCmd = new Platform::Command(
        [this](const QVariant &) { ScrollToNearestRecordCmd(); },
        [this](const QVariant &) { return CanExecuteFindNearestRecordCmd(); }, this);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordsDataGridBase::OnSelectionChanged);
    // A press on a record already selected makes it the current one and keeps the selection:
    // the selected record is then that one (the copy menu's date items take it).
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_Detached)
            UpdateSelectedItem();
    });
    // Rows leaving or a new list make the remembered order meaningless: read it afresh.
    connect(m_Model, &QAbstractItemModel::modelReset, this,
            &RecordsDataGridBase::RebuildSelectionOrder);
    connect(m_Model, &QAbstractItemModel::rowsRemoved, this,
            &RecordsDataGridBase::RebuildSelectionOrder);
    connect(m_Model, &QAbstractItemModel::rowsMoved, this,
            &RecordsDataGridBase::RebuildSelectionOrder);
    const auto findChanged = [this] {
        m_FindNearestRecordCmd->NotifyCanExecuteChanged();
    };
    // Columns are made before a run: size them again when the first records arrive, and let
    // them grow to the records of each later batch (a sign first met in June still fits).
    connect(m_Model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                if (first == 0)
                    SizeColumnsToRecords();
                else
                    GrowColumnsToRows(first, last);
            });
    connect(m_Model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_Model->rowCount() > 0)
            SizeColumnsToRecords();
    });
    connect(m_Model, &QAbstractItemModel::rowsInserted, this, findChanged);
    connect(m_Model, &QAbstractItemModel::rowsRemoved, this, findChanged);
    connect(m_Model, &QAbstractItemModel::modelReset, this, findChanged);
}

RecordsDataGridBase::~RecordsDataGridBase() = default;

ViewModels::GridColumns &RecordsDataGridBase::GridColumns() const
{
    return *m_Columns;
}

GridColumn *RecordsDataGridBase::AddColumn(RecordsColumn column)
{
    ++m_Columns->Arranging;
    m_Model->AppendColumn(std::move(column));
    Column *added = m_Columns->Append();
    SizeNewColumn(added->Logical());
    --m_Columns->Arranging;
    return added;
}

void RecordsDataGridBase::RemoveColumnAt(int index)
{
    if (index < 0 || index >= m_Columns->Count())
        return;
    ++m_Columns->Arranging;
    m_Model->RemoveColumn(index);
    m_Columns->Remove(index);
    --m_Columns->Arranging;
}

int RecordsDataGridBase::ColumnCount() const
{
    return m_Columns->Count();
}

int RecordsDataGridBase::ColumnIndexOf(const QString &tag) const
{
    const auto &columns = m_Model->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Tag == tag)
            return int(i);
    return -1;
}

bool RecordsDataGridBase::IsArranging() const
{
    return m_Columns->Arranging > 0;
}

int RecordsDataGridBase::MeasureColumn(int logical, int firstRow, int lastRow) const
{
    // The title and the widest text the rows can put in the column, measured in the cell font
    // with every digit as the font's widest: rows read across the range (never every row) show
    // each month or sign it holds, and a later record with other digits still fits.
    const QString &header = m_Model->Columns()[std::size_t(logical)].Header;
    int width = QFontMetrics(m_Header->font()).horizontalAdvance(header);
    QFont cellFont = font();
    cellFont.setPixelSize(Core::Styles::ItemViewStyles::CellFontSize);
    const QFontMetrics metrics(cellFont);
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    // Sampled texts mostly share one shape once their digits are alike: each shape is measured
    // once.
    QSet<QString> measured;
    const auto measure = [&](int row) {
        if (const RecordPtr record = m_Model->RecordAt(row)) {
            QString text = m_Model->CellText(*record, logical);
            for (QChar &c : text)
                if (c.isDigit())
                    c = widestDigit;
            if (!measured.contains(text)) {
                width = std::max(width, metrics.horizontalAdvance(text));
                measured.insert(std::move(text));
            }
        }
    };
    constexpr int Samples = 64;
    const int step = std::max(1, (lastRow - firstRow + 1) / Samples);
    for (int row = firstRow; row <= lastRow; row += step)
        measure(row);
    if (lastRow >= firstRow)
        measure(lastRow);
    // The cell's text margins and the grid line, which the cell's own rectangle leaves out.
    return width + 2 * Core::Styles::ItemViewStyles::CellTextMargin + (showGrid() ? 1 : 0);
}

void RecordsDataGridBase::SizeNewColumn(int logical)
{
    const int width = MeasureColumn(logical, 0, m_Model->rowCount() - 1);
    m_Header->resizeSection(logical, m_Header->Clamp(logical, width));
}

void RecordsDataGridBase::SizeColumnsToRecords()
{
    const Core::FlatHeaderView::HeightHold hold(m_Header);
    for (int logical = 0; logical < m_Model->columnCount(); ++logical)
        if (!isColumnHidden(logical))
            SizeNewColumn(logical);
}

void RecordsDataGridBase::GrowColumnsToRows(int firstRow, int lastRow)
{
    const Core::FlatHeaderView::HeightHold hold(m_Header);
    for (int logical = 0; logical < m_Model->columnCount(); ++logical) {
        if (isColumnHidden(logical))
            continue;
        const int width = m_Header->Clamp(logical, MeasureColumn(logical, firstRow, lastRow));
        if (width > m_Header->sectionSize(logical))
            m_Header->resizeSection(logical, width);
    }
}

void RecordsDataGridBase::SetItemsSource(RecordsTableModel::RecordList *records)
{
    if (m_Model->Source() == records)
        return;
    m_Model->SetSource(records);
    m_FindNearestRecordCmd->NotifyCanExecuteChanged();
}

RecordsDataGridBase::RecordPtr RecordsDataGridBase::SelectedItem() const
{
    return m_SelectedItem;
}

void RecordsDataGridBase::SetSelectedItem(const RecordPtr &record)
{
    if (record == m_SelectedItem)
        return;
    const RecordsTableModel::RecordList *records = m_Model->Source();
    int row = -1;
    if (record && records) {
        const auto found = std::find(records->begin(), records->end(), record);
        if (found != records->end())
            row = int(found - records->begin());
    }
    if (row < 0) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(m_Model->index(row, 0), QItemSelectionModel::ClearAndSelect
                                                                  | QItemSelectionModel::Rows);
}

RecordsDataGridBase::RecordList RecordsDataGridBase::SelectedItems() const
{
    RecordList records;
    records.reserve(m_SelectionOrder.size());
    for (int row : m_SelectionOrder)
        if (RecordPtr record = m_Model->RecordAt(row))
            records.push_back(std::move(record));
    return records;
}

void RecordsDataGridBase::OnSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    if (!selectionModel()->hasSelection()) {
        m_SelectionOrder.clear();
        m_SelectedRows.clear();
    } else {
        bool removed = false;
        for (const QItemSelectionRange &range : deselected)
            for (int row = range.top(); row <= range.bottom(); ++row)
                if (!selectionModel()->isRowSelected(row) && m_SelectedRows.erase(row) > 0)
                    removed = true;
        if (removed)
            std::erase_if(m_SelectionOrder, [&](int row) { return !m_SelectedRows.contains(row); });
        // A row arrives once per range of its cells; it is remembered once.
        for (const QItemSelectionRange &range : selected)
            for (int row = range.top(); row <= range.bottom(); ++row)
                if (m_SelectedRows.insert(row).second)
                    m_SelectionOrder.push_back(row);
    }
    DataGrid_OnSelectionChanged();
}

void RecordsDataGridBase::RebuildSelectionOrder()
{
    m_SelectionOrder.clear();
    m_SelectedRows.clear();
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (m_SelectedRows.insert(row).second)
                m_SelectionOrder.push_back(row);
    std::sort(m_SelectionOrder.begin(), m_SelectionOrder.end());
    DataGrid_OnSelectionChanged();
}

void RecordsDataGridBase::DataGrid_OnSelectionChanged()
{
    if (m_Detached)
        return;
    UpdateSelectedItem();
    emit SelectedItemsChanged();
    m_CopyAsMarkdownCmd->NotifyCanExecuteChanged();
    m_CopyAsTabDelimitedCmd->NotifyCanExecuteChanged();

    if (m_SelectionOrder.size() >= 2) {
        const RecordPtr first = m_Model->RecordAt(m_SelectionOrder.front());
        const RecordPtr last = m_Model->RecordAt(m_SelectionOrder.back());
        if (first && last)
            Platform::Messenger::Default().Send(
                EventRangeSelectedMessage{{first->DateTime(), last->DateTime()}});
    }
}

void RecordsDataGridBase::UpdateSelectedItem()
{
    const QModelIndex current = selectionModel()->currentIndex();
    RecordPtr selected;
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        selected = m_Model->RecordAt(current.row());
    else if (!m_SelectionOrder.empty())
        selected = m_Model->RecordAt(m_SelectionOrder.front());
    if (selected != m_SelectedItem) {
        m_SelectedItem = selected;
        emit SelectedItemChanged();
    }
}

void RecordsDataGridBase::SetCopyEventDateCmd(Platform::ICommand *command)
{
    if (m_CopyEventDateCmd == command)
        return;
    m_CopyEventDateCmd = command;
    emit CopyEventDateCmdChanged();
}

void RecordsDataGridBase::SetCopyEventDateTimeCmd(Platform::ICommand *command)
{
    if (m_CopyEventDateTimeCmd == command)
        return;
    m_CopyEventDateTimeCmd = command;
    emit CopyEventDateTimeCmdChanged();
}

void RecordsDataGridBase::SetSearchDateTime(std::optional<Platform::DateTime> value)
{
    if (m_SearchDateTime == value)
        return;
    m_SearchDateTime = value;
    emit SearchDateTimeChanged();
    m_FindNearestRecordCmd->NotifyCanExecuteChanged();
}

bool RecordsDataGridBase::CanCopyRecords() const
{
    return !m_SelectionOrder.empty();
}

bool RecordsDataGridBase::CanExecuteFindNearestRecordCmd() const
{
    return m_SearchDateTime && m_Model->Source() && m_Model->Source()->Count() > 0;
}

void RecordsDataGridBase::ScrollToNearestRecordCmd()
{
    ScrollToNearestRecord(m_SearchDateTime);
}

int RecordsDataGridBase::NearestRecordRow(const RecordsTableModel::RecordList &records,
                                          const Platform::DateTime &date)
{
    const std::int64_t target = date.Ticks() + HalfDayTicks;
    int best = -1;
    std::int64_t bestDistance = 0;
    int row = 0;
    for (const RecordPtr &record : records) {
        if (record) {
            const std::int64_t ticks = record->DateTime().Ticks();
            const std::int64_t distance = ticks > target ? ticks - target : target - ticks;
            if (best < 0 || distance < bestDistance) {
                best = row;
                bestDistance = distance;
            }
        }
        ++row;
    }
    return best;
}

void RecordsDataGridBase::ScrollToNearestRecord(std::optional<Platform::DateTime> date)
{
    const RecordsTableModel::RecordList *records = m_Model->Source();
    if (!records || records->IsEmpty() || !date)
        return;
    const int row = NearestRecordRow(*records, *date);
    if (row < 0)
        return;
    selectionModel()->setCurrentIndex(m_Model->index(row, 0), QItemSelectionModel::ClearAndSelect
                                                                  | QItemSelectionModel::Rows);
    Core::DataGridScrolling::CenterOnRow(this, row);
}

void RecordsDataGridBase::VisibleColumns(QStringList &identifiers, QStringList &headers) const
{
    const auto &columns = m_Model->Columns();
    for (int logical : Core::DataGridColumnOrder::VisibleInDisplayOrder(this)) {
        identifiers.push_back(columns[std::size_t(logical)].Tag);
        headers.push_back(columns[std::size_t(logical)].Header);
    }
}

QString RecordsDataGridBase::GetTabDelimitedRecords(const RecordsDataGridBase &grid,
                                                    const RecordList &records)
{
    QStringList identifiers;
    QStringList headers;
    grid.VisibleColumns(identifiers, headers);
    return GetTabDelimitedRecords(identifiers, headers, records);
}

QString RecordsDataGridBase::GetTabDelimitedRecords(const QStringList &columns,
                                                    const QStringList &headers,
                                                    const RecordList &records)
{
    return RecordRowFormatter::ToTabDelimited(columns, headers, records,
                                              Platform::Culture::Current());
}

QString RecordsDataGridBase::GetMarkdownTableRecords(const QStringList &columns,
                                                     const QStringList &headers,
                                                     const RecordList &records)
{
    return RecordRowFormatter::ToMarkdown(columns, headers, records, Platform::Culture::Current());
}

QCoro::Task<void> RecordsDataGridBase::CopyRecordsAsMarkdown()
{
    return Copy(true);
}

QCoro::Task<void> RecordsDataGridBase::CopyRecordsAsTabDelimited()
{
    return Copy(false);
}

QCoro::Task<void> RecordsDataGridBase::Copy(bool asMarkdown)
{
    const RecordList records = SelectedItems();
    if (records.empty())
        co_return;
    QStringList identifiers;
    QStringList headers;
    VisibleColumns(identifiers, headers);
    const QString text = asMarkdown ? GetMarkdownTableRecords(identifiers, headers, records)
                                    : GetTabDelimitedRecords(identifiers, headers, records);
    if (text.isEmpty())
        co_return;
    // The services outlive the grid, which may be gone when the clipboard answers.
    const ViewServices services = m_Services;
    auto copying = DialogServices::RunReportingFailure(
        services.FailureReporter,
        {.Operation
         = asMarkdown ? QStringLiteral("copying records to the clipboard as Markdown")
                      : QStringLiteral("copying records to the clipboard as tab-delimited text"),
         .Owner = ViewModels::DialogOwner::MainWindow(),
         .Message =
             [](const std::exception_ptr &error) {
                 return QStringLiteral("Failed to copy to clipboard: ")
                        + Platform::MessageOf(error);
             }},
        [&services, &text]() -> QCoro::Task<void> {
            if (services.Clipboard)
                co_await services.Clipboard->SetTextAsync(text);
        });
    if (co_await std::move(copying) && services.Activity)
        co_await services.Activity->TransientMessage(QStringLiteral("Records Copied"));
}

void RecordsDataGridBase::keyPressEvent(QKeyEvent *event)
{
    // The records selected, as the copy menu's tab-delimited item copies them; never the text
    // of the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        if (m_CopyAsTabDelimitedCmd->CanExecute())
            m_CopyAsTabDelimitedCmd->Execute();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RecordsDataGridBase::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (!event->spontaneous())
        Control_OnLoaded();
}

void RecordsDataGridBase::Control_OnLoaded()
{
    if (m_Detached || !m_SelectedItem)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && m_Model->RecordAt(current.row()) == m_SelectedItem)
        Core::DataGridScrolling::CenterOnRow(this, current.row());
}

void RecordsDataGridBase::DetachFromView()
{
    if (std::exchange(m_Detached, true))
        return;
    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
               &RecordsDataGridBase::OnSelectionChanged);
    m_Model->SetSource(nullptr);
}

void RecordsDataGridBase::startDrag(Qt::DropActions) { }

} // namespace Qv::Controls::SwissEph::Views
