/*
 * Keeps a study's records grid in step with its view model, and exports or drags the records
 * shown. A derived view hands its grid to WireRecordsDataGrid; the first showing builds one column
 * per metric and subscribes to the view model, after which the stored or default layout is
 * applied. Later signals either rebuild the columns or only change their visibility. Two records
 * of the past steer this: m_MetricStates tells which metrics changed, and m_LastBuild tells
 * whether a rebuild would give the same columns.
 */
#include "GeneratorStudyViewBase.h"

#include "RecordsHeaderView.h"

#include <Qv.Controls.Core/DataGridColumnOrder.h>
#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordColumnPlaneGate.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

#include <QMouseEvent>
#include <QShowEvent>

#include <QSet>

#include <cmath>
#include <optional>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::DataContext;
using RecordGenerators::Records::RecordColumnIds;
using RecordGenerators::Records::RecordMetric;
using RecordGenerators::Records::RecordMetricType;
using ViewModels::EphemerisGeneratorStudyViewModel;
using ViewModels::GridColumn;
using ViewModels::IGeneratorStudyViewModel;
using ViewModels::RecordColumnArrangement;
using ViewModels::RecordColumnPlaneGate;
using ViewModels::RecordGeneratorStudyViewModel;

namespace {

const QString RegularCell = QStringLiteral("regularCell");
const QString AlignRightCell = QStringLiteral("cellAlignRight");

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString MetricColumnState::ToString() const
{
    return QStringLiteral("MetricColumnState { IsChosen = %1, IsSelected = %2 }")
        .arg(BoolText(IsChosen), BoolText(IsSelected));
}

// The connection to the context is kept in a member because OnDataContextChanged cuts it on its
// first run, so a default layout is assigned for the first context change only.
GeneratorStudyViewBase::GeneratorStudyViewBase(const QString &defaultLayoutName, QWidget *parent,
                                               ViewServices services)
    : QWidget(parent)
    , m_Services(std::move(services))
    , m_DragService(IRecordDragService::System())
{
    m_LayoutManager = new ViewModels::DataGridLayoutManager(
        defaultLayoutName, m_Services.AppData, m_Services.Logger,
        Infrastructure::IFileOperations::System(), this);
    m_LayoutManager->SetVisibilityReader(&RecordColumnPlaneGate::ReadPreferredVisibility);
    m_LayoutManager->SetPinnedColumnIdentifier(RecordColumnIds::DateTime);
    m_DefaultLayoutConnection
        = connect(DataContext::Holder(this), &DataContext::Changed, this,
                  [this] { Platform::Async::FireAndForget(OnDataContextChanged()); });
}

GeneratorStudyViewBase::~GeneratorStudyViewBase() = default;

QObject *GeneratorStudyViewBase::DataContext() const
{
    return DataContext::Of(this);
}

void GeneratorStudyViewBase::SetDataContext(QObject *context)
{
    DataContext::Set(this, context);
}

// With a null service a drag ends before it starts. One already under way holds its own shared
// pointer, so replacing the service does not pull it away.
void GeneratorStudyViewBase::SetDragService(std::shared_ptr<IRecordDragService> service)
{
    m_DragService = std::move(service);
}

// Null when there is no context or when the study is of another kind; callers must check before
// they touch columns.
RecordGeneratorStudyViewModel *GeneratorStudyViewBase::RecordViewModel() const
{
    return qobject_cast<RecordGeneratorStudyViewModel *>(DataContext());
}

// The wired grid comes first; the search by object name serves a view whose grid is not wired yet,
// and can return null.
RecordsDataGrid *GeneratorStudyViewBase::FindRecordsDataGrid() const
{
    if (m_WiredGrid)
        return m_WiredGrid;
    return findChild<RecordsDataGrid *>(QStringLiteral("RecordsDataGrid"));
}

// May run before or after the view is attached. Afterwards it starts the grid's initialisation
// itself; before, it leaves that to OnAttachedToVisualTree. m_GridInitialized keeps the two from
// both doing it.
void GeneratorStudyViewBase::WireRecordsDataGrid(RecordsDataGrid *grid)
{
    m_WiredGrid = grid;
    grid->SetDataGridLayoutManager(m_LayoutManager);
    // Passed on by hand, since the connection below reports only later changes.
    grid->SetDataContext(DataContext());
    connect(DataContext::Holder(this), &DataContext::Changed, grid,
            [grid](QObject *context) { grid->SetDataContext(context); });
    // Lets eventFilter see the grid's first Show event, which starts the watch on its viewport.
    grid->installEventFilter(this);
    // Other records may size the columns otherwise: a later build is then no repetition.
    QAbstractItemModel *model = grid->RecordsModel();
    const auto forgetBuild = [this] {
        m_LastBuild.reset();
    };
    connect(model, &QAbstractItemModel::modelReset, this, forgetBuild);
    connect(model, &QAbstractItemModel::rowsInserted, this, forgetBuild);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forgetBuild);
    connect(model, &QAbstractItemModel::rowsMoved, this, forgetBuild);
    connect(model, &QAbstractItemModel::dataChanged, this, forgetBuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, forgetBuild);
    if (m_Attached && !m_GridInitialized) {
        m_GridInitialized = true;
        Platform::Async::FireAndForget(RecordsDataGrid_OnInitialized(grid));
    }
}

QCoro::Task<void> GeneratorStudyViewBase::OnDataContextChanged()
{
    // Cut before the checks, so even a context that is no study, or one that already has column
    // layouts, uses up this single run.
    disconnect(m_DefaultLayoutConnection);
    auto *viewModel = dynamic_cast<IGeneratorStudyViewModel *>(DataContext());
    if (!viewModel || !viewModel->DataGridLayout()->ColumnLayouts()->IsEmpty())
        co_return;
    const QPointer<GeneratorStudyViewBase> self(this);
    const ViewServices services = m_Services;
    auto assigning = DialogServices::RunReportingFailure(
        services.FailureReporter,
        {.Operation = QStringLiteral("assigning the default records data grid layout"),
         .Owner = ViewModels::DialogOwner::MainWindow(),
         .Message = DialogServices::FixedMessage(
             QStringLiteral("An error occurred while assigning the default data grid layout."))},
        [this, viewModel] { return m_LayoutManager->AssignDefaultLayoutAsync(viewModel); });
    co_await std::move(assigning);
}

void GeneratorStudyViewBase::showEvent(QShowEvent *event)
{
    // Hiding and showing the view again does not attach it twice; after Cleanup, which resets
    // m_Attached, the next showing does.
    QWidget::showEvent(event);
    if (!m_Attached)
        OnAttachedToVisualTree();
}

// Columns are built for the context already present, and only then are changes followed.
// GenerateColumns itself returns when the study has no records view model or no grid is found.
void GeneratorStudyViewBase::OnAttachedToVisualTree()
{
    if (m_Attached)
        return;
    m_Attached = true;
    if (qobject_cast<ViewModels::GeneratorStudyViewModel *>(DataContext()))
        GenerateColumns();
    m_ViewDataContextConnection = connect(DataContext::Holder(this), &DataContext::Changed, this,
                                          &GeneratorStudyViewBase::OnViewDataContextChanged);
    // The connection above serves later contexts only, so the current one is subscribed here.
    SubscribeToViewModelEvents();
    // The grid's initialisation follows its view's first attachment.
    if (RecordsDataGrid *grid = m_WiredGrid; grid && !m_GridInitialized) {
        m_GridInitialized = true;
        // Queued, so the initialisation runs in a later pass of the event loop, after the current
        // show handling. Qt drops the call if the view is destroyed first, and the QPointer covers
        // a grid destroyed in between.
        QMetaObject::invokeMethod(
            this,
            [this, target = QPointer<RecordsDataGrid>(grid)] {
                if (target)
                    Platform::Async::FireAndForget(RecordsDataGrid_OnInitialized(target));
            },
            Qt::QueuedConnection);
    }
}

void GeneratorStudyViewBase::OnViewDataContextChanged()
{
    SubscribeToViewModelEvents();
}

// The view's own connections are cut before the context is set to null; otherwise that last change
// would run the handlers again. The grid still hears of it through the connection made when it was
// wired. The press is forgotten too, which releases its record.
void GeneratorStudyViewBase::Cleanup()
{
    disconnect(m_ViewDataContextConnection);
    disconnect(m_DefaultLayoutConnection);
    UnsubscribeFromViewModelEvents();
    if (m_RecordsGrid) {
        m_RecordsGrid->viewport()->removeEventFilter(this);
        m_RecordsGrid->SetItemsSource(nullptr);
        m_RecordsGrid->DetachFromView();
        m_RecordsGrid = nullptr;
    }
    m_PressedRecord = nullptr;
    m_Attached = false;
    SetDataContext(nullptr);
}

// Applies the stored layout to the grid, or the chosen metrics when there is none, and reports a
// failure through the failure reporter instead of letting it escape.
QCoro::Task<void> GeneratorStudyViewBase::RecordsDataGrid_OnInitialized(RecordsDataGrid *grid)
{
    auto *viewModel = dynamic_cast<IGeneratorStudyViewModel *>(DataContext());
    if (!grid || !viewModel)
        co_return;
    const QPointer<GeneratorStudyViewBase> self(this);
    const ViewServices services = m_Services;
    auto applyingLayout = DialogServices::RunReportingFailure(
        services.FailureReporter,
        {.Operation = QStringLiteral("applying the records data grid layout"),
         .Owner = ViewModels::DialogOwner::MainWindow(),
         .Message = DialogServices::FixedMessage(
             QStringLiteral("An error occurred while applying the events data grid layout."))},
        [&]() -> QCoro::Task<void> {
            // Read before the layout manager starts, because OnLayoutApplied must know whether the
            // study came with a layout, not whether it has one afterwards.
            if (auto *recordViewModel = RecordViewModel())
                m_LayoutWasEmpty = recordViewModel->DataGridLayout()->ColumnLayouts()->IsEmpty();
            // A stored layout is applied before the task first waits: the header fits once after
            // the columns are made and arranged. The hold never lasts over a wait.
            std::optional<Core::FlatHeaderView::HeightHold> hold(std::in_place,
                                                                 grid->RecordsHeader());
            // The view built the columns when it was attached; measuring them all again would
            // only hold the screen up.
            if (!ColumnsAreCurrent())
                GenerateColumns();
            QCoro::Task<void> applying
                = m_LayoutManager->ApplyLayoutAsync(viewModel, &grid->GridColumns());
            hold.reset();
            co_await std::move(applying);
            // The view can be destroyed during the wait, so its members may be used only while
            // this pointer holds.
            if (self)
                OnLayoutApplied();
        });
    co_await std::move(applyingLayout);
}

// With a stored layout the visibility it brought is reconciled with the metric selections. Without
// one the remembered states are cleared, which makes ApplyMetricVisibility treat every metric as
// changed and write every metric column.
void GeneratorStudyViewBase::OnLayoutApplied()
{
    if (!m_LayoutWasEmpty) {
        ApplyStoredVisibility();
        return;
    }
    m_MetricStates.clear();
    ApplyMetricVisibility();
}

// Only sign coordinates depend on the plane. One with a sign mode of 0 is available outside the
// equatorial plane but not in it; one with a sign mode of 1 is available in both.
bool GeneratorStudyViewBase::IsAvailable(const RecordMetric &metric, bool equatorial) const
{
    return metric.MetricType() != RecordMetricType::SignCoordinate || !equatorial
           || metric.SignMode() == 1;
}

// Replaces every column but the date and time one, then records the result. Both m_MetricStates
// and m_LastBuild must describe the same build, or later comparisons would work from stale values.
void GeneratorStudyViewBase::GenerateColumns()
{
    RecordsDataGrid *grid = FindRecordsDataGrid();
    RecordGeneratorStudyViewModel *viewModel = RecordViewModel();
    if (!grid || !viewModel)
        return;
    const Core::FlatHeaderView::HeightHold hold(grid->RecordsHeader());
    // Runs from the end because a removal shifts the columns behind it: taking out column 3 leaves
    // 2, 1 and 0 where they were. A column without a tag differs from the date and time
    // identifier, so it goes as well.
    for (int i = grid->ColumnCount() - 1; i >= 0; --i) {
        const std::optional<QString> tag = grid->GridColumns().At(i)->Tag();
        if (tag != RecordColumnIds::DateTime)
            grid->RemoveColumnAt(i);
    }
    const std::vector<RecordMetric> metrics
        = viewModel->RecordGeneratorStudy()->BuildRecordMetricSpec();
    std::vector<std::pair<RecordsColumn, bool>> definitions
        = MetricDefinitions(*viewModel, metrics);
    // One state per metric type: two metrics of the same type share what is chosen and selected.
    MetricStates states = ReadMetricStates(*viewModel, metrics);
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        const MetricColumnState &state = states[metrics[i].MetricType()];
        CreateMetricColumn(*grid, metrics[i], int(i), state.IsChosen, state.IsSelected,
                           definitions[i].second);
    }
    m_MetricStates = states;
    // Taken last, when the columns have their final visibility and widths. The states are moved
    // here, so the copy for m_MetricStates has to come first.
    m_LastBuild = ColumnBuild{std::move(definitions), std::move(states), ReadBuiltColumns(*grid)};
}

// Works out each column and its availability without touching the grid, so ColumnsAreCurrent can
// compare them with the last build. The entry at position i belongs to metric i, which
// GenerateColumns relies on when it reads the availability.
std::vector<std::pair<RecordsColumn, bool>>
GeneratorStudyViewBase::MetricDefinitions(const RecordGeneratorStudyViewModel &viewModel,
                                          const std::vector<RecordMetric> &metrics) const
{
    const bool equatorial = viewModel.RecordGeneratorStudy()->ReferencePlane()
                            == SwissEphemeris::ReferencePlane::Equatorial;
    std::vector<std::pair<RecordsColumn, bool>> definitions;
    definitions.reserve(metrics.size());
    for (std::size_t i = 0; i < metrics.size(); ++i)
        definitions.emplace_back(MetricColumn(metrics[i], int(i)),
                                 IsAvailable(metrics[i], equatorial));
    return definitions;
}

// Takes in what a user or a layout can change, such as order, width and visibility, so a grid
// altered after the build no longer counts as current.
std::vector<GeneratorStudyViewBase::BuiltColumn>
GeneratorStudyViewBase::ReadBuiltColumns(const RecordsDataGrid &grid)
{
    std::vector<BuiltColumn> columns;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        const GridColumn *column = grid.GridColumns().At(i);
        columns.push_back({column->Tag(), column->IsVisible(), column->IsAvailable(),
                           column->OverriddenVisibility(), column->DisplayIndex(),
                           grid.horizontalHeader()->sectionSize(i)});
    }
    return columns;
}

// True only if a build made now would start from the same definitions and metric states, and the
// grid still looks as that build left it. A change in the records model drops m_LastBuild, which
// gives false here.
bool GeneratorStudyViewBase::ColumnsAreCurrent()
{
    RecordsDataGrid *grid = FindRecordsDataGrid();
    RecordGeneratorStudyViewModel *viewModel = RecordViewModel();
    if (!grid || !viewModel || !m_LastBuild)
        return false;
    const std::vector<RecordMetric> metrics
        = viewModel->RecordGeneratorStudy()->BuildRecordMetricSpec();
    return *m_LastBuild
           == ColumnBuild{MetricDefinitions(*viewModel, metrics),
                          ReadMetricStates(*viewModel, metrics), ReadBuiltColumns(*grid)};
}

GeneratorStudyViewBase::MetricStates
GeneratorStudyViewBase::ReadMetricStates(const RecordGeneratorStudyViewModel &viewModel,
                                         const std::vector<RecordMetric> &metrics)
{
    MetricStates states;
    // The view model is asked once per type; repeated types keep the first answer.
    for (const RecordMetric &metric : metrics)
        if (!states.contains(metric.MetricType()))
            states.emplace(metric.MetricType(),
                           MetricColumnState{viewModel.IsMetricTypeChosen(metric.MetricType()),
                                             viewModel.IsMetricTypeSelected(metric.MetricType())});
    return states;
}

// The metric's position goes into the tag, from which the visibility methods read it back to find
// the metric. Sign coordinates and phases get 80 and 100 with the regular cell style, other
// metrics 95 and 125 with right alignment.
RecordsColumn GeneratorStudyViewBase::MetricColumn(const RecordMetric &metric, int index)
{
    const bool narrow = metric.MetricType() == RecordMetricType::SignCoordinate
                        || metric.MetricType() == RecordMetricType::Phase;
    return RecordsColumn{RecordColumnIds::Compose(index), metric.Header(), narrow ? 80 : 95,
                         narrow ? 100 : 125, narrow ? RegularCell : AlignRightCell};
}

GridColumn *GeneratorStudyViewBase::CreateMetricColumn(RecordsDataGrid &grid,
                                                       const RecordMetric &metric, int index,
                                                       bool isChosen, bool isSelected,
                                                       bool isAvailable)
{
    // The column is added first because the gate takes the column itself when it resolves the
    // visibility.
    GridColumn *column = grid.AddColumn(MetricColumn(metric, index));
    column->SetIsVisible(
        RecordColumnPlaneGate::Resolve(*column, isAvailable, isChosen, isSelected));
    return column;
}

// Skips a value the column already has. An out-of-range fault is logged and swallowed so that a
// loop over the columns goes on to the next; other exceptions still reach the caller.
void GeneratorStudyViewBase::WriteColumnVisibility(GridColumn &column, bool visible)
{
    if (column.IsVisible() == visible)
        return;
    try {
        column.SetIsVisible(visible);
    } catch (const Platform::ArgumentOutOfRangeError &) {
        m_Services.Logger.LogDebug(
            QStringLiteral("The data grid faulted applying visibility to column %1; continuing so "
                           "the remaining columns are not left with stale visibility")
                .arg(column.Header().value_or(QString())));
    }
}

// Writes visibility only for metrics whose chosen or selected state differs from the remembered
// one. If the user hides column A by hand and then selects metric B of another type, A's state is
// unchanged and it stays hidden.
void GeneratorStudyViewBase::ApplyMetricVisibility()
{
    RecordsDataGrid *grid = FindRecordsDataGrid();
    RecordGeneratorStudyViewModel *viewModel = RecordViewModel();
    if (!grid || !viewModel)
        return;
    const std::vector<RecordMetric> metrics
        = viewModel->RecordGeneratorStudy()->BuildRecordMetricSpec();
    const bool equatorial = viewModel->RecordGeneratorStudy()->ReferencePlane()
                            == SwissEphemeris::ReferencePlane::Equatorial;
    MetricStates states = ReadMetricStates(*viewModel, metrics);
    const Core::FlatHeaderView::HeightHold hold(grid->RecordsHeader());
    for (GridColumn *column : grid->GridColumns().Columns()) {
        int index = 0;
        // Passes over a column whose tag gives no metric index or one beyond the present metrics:
        // with five metrics, 0 to 4 are accepted and 5 is not.
        if (!RecordColumnIds::TryParseMetricIndex(column->Tag().value_or(QString()), index)
            || index < 0 || index >= int(metrics.size()))
            continue;
        const RecordMetric &metric = metrics[std::size_t(index)];
        const MetricColumnState &state = states[metric.MetricType()];
        // A column whose metric did not change keeps what the user set by hand.
        const auto previous = m_MetricStates.find(metric.MetricType());
        if (previous != m_MetricStates.end() && previous->second == state)
            continue;
        WriteColumnVisibility(
            *column, RecordColumnPlaneGate::Resolve(*column, IsAvailable(metric, equatorial),
                                                    state.IsChosen, state.IsSelected));
    }
    // Stored after the loop, which still compares against the earlier states.
    m_MetricStates = std::move(states);
}

// Reconciles the visibility that a stored layout gave the columns with the metric selections. A
// metric column the layout does not mention keeps the visibility it has.
void GeneratorStudyViewBase::ApplyStoredVisibility()
{
    RecordsDataGrid *grid = FindRecordsDataGrid();
    RecordGeneratorStudyViewModel *viewModel = RecordViewModel();
    if (!grid || !viewModel)
        return;
    const std::vector<RecordMetric> metrics
        = viewModel->RecordGeneratorStudy()->BuildRecordMetricSpec();
    const bool equatorial = viewModel->RecordGeneratorStudy()->ReferencePlane()
                            == SwissEphemeris::ReferencePlane::Equatorial;
    MetricStates states = ReadMetricStates(*viewModel, metrics);
    QSet<QString> stored;
    // Null entries are passed over; the set holds identifiers in the same form as the column tags.
    for (const auto &layout : *viewModel->DataGridLayout()->ColumnLayouts())
        if (layout)
            stored.insert(layout->Identifier());
    const Core::FlatHeaderView::HeightHold hold(grid->RecordsHeader());
    for (GridColumn *column : grid->GridColumns().Columns()) {
        const QString tag = column->Tag().value_or(QString());
        int index = 0;
        if (!RecordColumnIds::TryParseMetricIndex(tag, index) || index < 0
            || index >= int(metrics.size()) || !stored.contains(tag))
            continue;
        const RecordMetric &metric = metrics[std::size_t(index)];
        const MetricColumnState &state = states[metric.MetricType()];
        const bool shown = column->IsVisible();
        // The selection decides only where the stored visibility agrees with the chosen state.
        // Shown and chosen but not selected gives false; shown but not chosen keeps true; hidden
        // but chosen keeps false. The shown state then takes the place of the chosen one in the
        // call below.
        const bool wanted = shown == state.IsChosen ? state.IsSelected : shown;
        WriteColumnVisibility(
            *column, RecordColumnPlaneGate::Resolve(*column, IsAvailable(metric, equatorial), shown,
                                                    wanted));
    }
}

// Called on attachment and on each later context change. The same context is left alone, which
// prevents double connections; another one, or null, first loses the old connections.
void GeneratorStudyViewBase::SubscribeToViewModelEvents()
{
    QObject *context = DataContext();
    if (context && context == m_SubscribedViewModel)
        return;
    UnsubscribeFromViewModelEvents();
    auto *viewModel = qobject_cast<ViewModels::GeneratorStudyViewModel *>(context);
    if (!viewModel)
        return;
    m_ViewModelConnections.push_back(
        connect(viewModel, &EphemerisGeneratorStudyViewModel::ReferencePlaneChanged, this,
                &GeneratorStudyViewBase::OnReferencePlaneChanged));
    // Every generator study reports its reference plane, but only a records study has column and
    // metric signals.
    if (auto *recordViewModel = qobject_cast<RecordGeneratorStudyViewModel *>(context)) {
        m_ViewModelConnections.push_back(
            connect(recordViewModel, &RecordGeneratorStudyViewModel::RecordColumnsChanged, this,
                    &GeneratorStudyViewBase::ViewModel_RecordColumnsChanged));
        m_ViewModelConnections.push_back(
            connect(recordViewModel, &RecordGeneratorStudyViewModel::MetricSelectionsChanged, this,
                    &GeneratorStudyViewBase::ViewModel_MetricSelectionsChanged));
    }
    m_SubscribedViewModel = context;
}

void GeneratorStudyViewBase::UnsubscribeFromViewModelEvents()
{
    for (const QMetaObject::Connection &connection : m_ViewModelConnections)
        disconnect(connection);
    m_ViewModelConnections.clear();
    // Cleared so that the same context can be subscribed again later.
    m_SubscribedViewModel = nullptr;
}

// Rebuilds the columns when the metrics themselves change, unless the study is locked.
void GeneratorStudyViewBase::ViewModel_RecordColumnsChanged()
{
    RecordGeneratorStudyViewModel *viewModel = RecordViewModel();
    if (!viewModel || viewModel->IsLocked())
        return;
    // Matches old and new columns by header, because identifiers hold positions. If B is removed
    // from A, B, C, then C moves from index 2 to 1, and matching by identifier would give it B's
    // arrangement.
    RegenerateColumnsKeepingArrangement(*viewModel, &RecordColumnArrangement::ByHeader,
                                        [this] { GenerateColumns(); });
    // Follows the rebuild, so the stored identifiers are those of the new columns.
    RewriteStoredLayout(*viewModel);
}

void GeneratorStudyViewBase::ViewModel_MetricSelectionsChanged()
{
    RecordGeneratorStudyViewModel *viewModel = RecordViewModel();
    // Changes made while the view model applies its own plane gate are passed over, so they
    // neither alter the columns here nor reach the stored layout.
    if (!viewModel || viewModel->IsApplyingMetricPlaneGate())
        return;
    ApplyMetricVisibility();
    RewriteStoredLayout(*viewModel);
}

void GeneratorStudyViewBase::OnReferencePlaneChanged()
{
    auto *viewModel = qobject_cast<ViewModels::GeneratorStudyViewModel *>(DataContext());
    if (!viewModel)
        return;
    // Matches by identifier, that is by the metric's position, where the handler for changed
    // columns goes by header. The stored layout is not rewritten here.
    RegenerateColumnsKeepingArrangement(*viewModel, &RecordColumnArrangement::ByIdentifier,
                                        [this] { GenerateColumns(); });
}

// Runs the given rebuild between reading the old arrangement and putting it back. With no stored
// layout or no grid there is nothing to keep, so the rebuild runs alone.
void GeneratorStudyViewBase::RegenerateColumnsKeepingArrangement(
    EphemerisGeneratorStudyViewModel &viewModel,
    const RecordColumnArrangement::KeySelector &keySelector,
    const std::function<void()> &regenerate)
{
    RecordsDataGrid *grid = FindRecordsDataGrid();
    if (viewModel.DataGridLayout()->ColumnLayouts()->IsEmpty() || !grid) {
        regenerate();
        return;
    }
    // Spans the rebuild and the restoring, so the header's height is not fitted anew for each
    // column.
    const Core::FlatHeaderView::HeightHold hold(grid->RecordsHeader());
    RecordColumnArrangement::KeepAcross(
        grid->GridColumns(), keySelector, regenerate,
        [this](GridColumn &column, bool visible) { WriteColumnVisibility(column, visible); });
}

// Updates a layout that already exists; a study without one does not gain one here.
void GeneratorStudyViewBase::RewriteStoredLayout(EphemerisGeneratorStudyViewModel &viewModel)
{
    RecordsDataGrid *grid = FindRecordsDataGrid();
    if (viewModel.DataGridLayout()->ColumnLayouts()->IsEmpty() || !grid)
        return;
    m_LayoutManager->SaveLayout(grid->GridColumns(), viewModel);
}

std::vector<RecordGenerators::Export::ExportColumn>
GeneratorStudyViewBase::GetExportColumns(const RecordsDataGrid &grid) const
{
    std::vector<RecordGenerators::Export::ExportColumn> columns;
    const auto &definitions = grid.RecordsModel()->Columns();
    // The loop gives logical indexes, which address the definitions, while the exported position
    // is the visual one. Hidden columns are left out but still count: with visual column 1 hidden,
    // columns 0 and 2 keep positions 0 and 2.
    for (int logical : Core::DataGridColumnOrder::VisibleInDisplayOrder(&grid)) {
        const RecordsColumn &column = definitions[std::size_t(logical)];
        columns.emplace_back(column.Tag, column.Header,
                             grid.horizontalHeader()->visualIndex(logical));
    }
    return columns;
}

void GeneratorStudyViewBase::OnExportButtonClick(const RecordsDataGrid &grid)
{
    auto *viewModel = dynamic_cast<IGeneratorStudyViewModel *>(DataContext());
    if (!viewModel)
        return;
    viewModel->ExportToCsvCmd()->Execute(QVariant::fromValue(GetExportColumns(grid)));
}

void GeneratorStudyViewBase::ExportVisibleRecords()
{
    if (RecordsDataGrid *grid = FindRecordsDataGrid())
        OnExportButtonClick(*grid);
}

// Starts watching the grid's mouse events, which Qt sends to the viewport of an item view and not
// to the view itself. The filter leaves the former grid's viewport first, so only one grid is
// watched.
void GeneratorStudyViewBase::RecordsDataGrid_OnLoaded(RecordsDataGrid *grid)
{
    if (!grid || !dynamic_cast<IGeneratorStudyViewModel *>(DataContext()))
        return;
    if (m_RecordsGrid)
        m_RecordsGrid->viewport()->removeEventFilter(this);
    m_RecordsGrid = grid;
    grid->viewport()->installEventFilter(this);
}

// Serves two objects: the wired grid for its first Show, and the loaded grid's viewport for the
// mouse. The result comes from the base class, so the grid still gets the events.
bool GeneratorStudyViewBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_WiredGrid && event->type() == QEvent::Show && !m_GridLoaded) {
        m_GridLoaded = true;
        RecordsDataGrid_OnLoaded(m_WiredGrid);
    } else if (m_RecordsGrid && watched == m_RecordsGrid->viewport()) {
        // Watched before the grid handles them, whatever it does with them then.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            RecordsDataGrid_PointerPressed(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseMove:
            Platform::Async::FireAndForget(
                RecordsDataGrid_PointerMoved(static_cast<QMouseEvent *>(event)));
            break;
        case QEvent::MouseButtonRelease:
            RecordsDataGrid_PointerReleased();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Remembers the record under a left press as a possible drag.
void GeneratorStudyViewBase::RecordsDataGrid_PointerPressed(QMouseEvent *event)
{
    // Cleared before the checks, so a press with another button or beside the rows cannot leave an
    // earlier record waiting.
    m_PressedRecord = nullptr;
    if (!m_RecordsGrid || !(event->buttons() & Qt::LeftButton))
        return;
    const QModelIndex index = m_RecordsGrid->indexAt(event->position().toPoint());
    RecordsDataGridBase::RecordPtr record
        = index.isValid() ? m_RecordsGrid->RecordsModel()->RecordAt(index.row()) : nullptr;
    if (!record)
        return;
    m_PressedRecord = std::move(record);
    // Kept in the view's coordinates; the move handler maps its point the same way, so the two can
    // be subtracted.
    m_PressPoint = m_RecordsGrid->viewport()->mapTo(this, event->position());
}

void GeneratorStudyViewBase::RecordsDataGrid_PointerReleased()
{
    m_PressedRecord = nullptr;
}

// Turns a press followed by enough movement into a drag of text. The event belongs to Qt and is
// valid only during the filter call, so it must not be read after the first wait.
QCoro::Task<void> GeneratorStudyViewBase::RecordsDataGrid_PointerMoved(QMouseEvent *event)
{
    const QPointer<RecordsDataGrid> grid = m_RecordsGrid;
    if (!m_PressedRecord || !grid)
        co_return;
    const QPointF point = grid->viewport()->mapTo(this, event->position());
    // Each axis is measured alone: a move of exactly DragThreshold on both starts nothing, while a
    // little more on either one does.
    if (std::abs(point.x() - m_PressPoint.x()) <= DragThreshold
        && std::abs(point.y() - m_PressPoint.y()) <= DragThreshold)
        co_return;
    RecordsDataGridBase::RecordList records = grid->SelectedItems();
    // A press inside the selection drags all of it, a press outside only its own record. With rows
    // 2 to 4 selected, pressing row 3 takes three records and pressing row 7 takes one.
    if (std::find(records.begin(), records.end(), m_PressedRecord) == records.end())
        records = {m_PressedRecord};
    // One drag per press.
    m_PressedRecord = nullptr;
    const QString text = RecordsDataGridBase::GetTabDelimitedRecords(*grid, records);
    // Local copies, because the view may be gone when the drag ends and its members must not be
    // read after the wait.
    const ViewServices services = m_Services;
    const std::shared_ptr<IRecordDragService> dragService = m_DragService;
    if (!dragService)
        co_return;
    // C++ allows no co_await inside a catch handler, so the handlers only note what happened and
    // the dialog waits until after them.
    bool platformError = false;
    std::exception_ptr error;
    try {
        co_await dragService->StartTextDrag(grid, text);
    } catch (const PlatformDropError &) {
        platformError = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (platformError) {
        const QString message = QStringLiteral(
            "A common cause of this error is holding down the SHIFT key while dropping records "
            "into the target application. Release the SHIFT key before dropping.");
        if (services.FailureReporter) {
            services.FailureReporter->Log(QStringLiteral("dragging records to another application"),
                                          message);
            if (services.MessageDialogs)
                co_await services.MessageDialogs->ShowErrorDialogAsync(
                    QStringLiteral("Error"), message, ViewModels::DialogOwner::MainWindow());
        }
    } else if (error) {
        // Other failures are logged without a dialog, and do not leave the coroutine.
        services.Logger.LogError(QStringLiteral("Drag-and-drop of records failed"), error);
    }
}

} // namespace Qv::Controls::SwissEph::Views
