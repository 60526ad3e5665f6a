#pragma once

#include "IRecordsExportHost.h"
#include "RecordDragService.h"
#include "RecordsDataGrid.h"
#include "ViewServices.h"

#include <Qv.Controls.SwissEph/ViewModels/DataGridLayoutManager.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordColumnArrangement.h>
#include <Qv.RecordGenerators/Export/ExportColumn.h>
#include <Qv.RecordGenerators/Records/RecordMetric.h>
#include <Qv.RecordGenerators/Records/RecordMetricType.h>

#include <QCoro/QCoroTask>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {
class EphemerisGeneratorStudyViewModel;
class RecordGeneratorStudyViewModel;
} // namespace Qv::Controls::SwissEph::ViewModels

namespace Qv::Controls::SwissEph::Views {

// Whether the user chose a metric (a choice the plane gate holds back included) and whether it
// is selected in effect.
struct MetricColumnState
{
    bool IsChosen = false;
    bool IsSelected = false;

    friend bool operator==(const MetricColumnState &, const MetricColumnState &) = default;
    // "MetricColumnState { IsChosen = True, IsSelected = False }".
    QString ToString() const;
};

// The view of a table study: it builds the records grid's metric columns from the study's
// record-metric columns and rebuilds them when the bodies or the plane change, shows each
// metric column as its metric's selection and the plane allow while keeping what the user set by
// hand, applies and saves the study's column layout, hands the visible columns to the export and
// lets records be dragged out as tab-delimited text.
//
// The derived view places a RecordsDataGrid named "RecordsDataGrid" and calls
// WireRecordsDataGrid with it; the view's data context is the study view model.
class GeneratorStudyViewBase : public QWidget, public IRecordsExportHost
{
    Q_OBJECT

public:
    using MetricStates = std::map<RecordGenerators::Records::RecordMetricType, MetricColumnState>;
    static constexpr double DragThreshold = 4.0;

    ~GeneratorStudyViewBase() override;

    ViewModels::DataGridLayoutManager *DataGridLayoutManager() const { return m_LayoutManager; }

    // The study view model the view shows.
    QObject *DataContext() const;
    void SetDataContext(QObject *context);

    // Takes the grid: its initialisation follows the view's first attachment, its first showing
    // arms the drag-out, and its layout manager and data context are the view's.
    void WireRecordsDataGrid(RecordsDataGrid *grid);
    void SetDragService(std::shared_ptr<IRecordDragService> service);

    // Start and end of the view's wiring; the first showing attaches the view by itself.
    void OnAttachedToVisualTree();
    void Cleanup();

    // The grid's Initialized and Loaded events.
    QCoro::Task<void> RecordsDataGrid_OnInitialized(RecordsDataGrid *grid);
    void RecordsDataGrid_OnLoaded(RecordsDataGrid *grid);

    void GenerateColumns();
    void ApplyMetricVisibility();
    void ApplyStoredVisibility();
    void OnLayoutApplied();
    MetricStates
    ReadMetricStates(const ViewModels::RecordGeneratorStudyViewModel &viewModel,
                     const std::vector<RecordGenerators::Records::RecordMetric> &metrics);
    // Adds the metric's column at the end of the grid.
    static ViewModels::GridColumn *
    CreateMetricColumn(RecordsDataGrid &grid, const RecordGenerators::Records::RecordMetric &metric,
                       int index, bool isChosen, bool isSelected, bool isAvailable);
    // The column of metric `index` as it is defined, before the plane gate.
    static RecordsColumn MetricColumn(const RecordGenerators::Records::RecordMetric &metric,
                                      int index);
    void WriteColumnVisibility(ViewModels::GridColumn &column, bool visible);

    void SubscribeToViewModelEvents();
    void UnsubscribeFromViewModelEvents();

    void ViewModel_RecordColumnsChanged();
    void ViewModel_MetricSelectionsChanged();
    void OnReferencePlaneChanged();
    void RegenerateColumnsKeepingArrangement(
        ViewModels::EphemerisGeneratorStudyViewModel &viewModel,
        const ViewModels::RecordColumnArrangement::KeySelector &keySelector,
        const std::function<void()> &regenerate);
    void RewriteStoredLayout(ViewModels::EphemerisGeneratorStudyViewModel &viewModel);

    std::vector<RecordGenerators::Export::ExportColumn>
    GetExportColumns(const RecordsDataGrid &grid) const;
    void OnExportButtonClick(const RecordsDataGrid &grid);
    void ExportVisibleRecords() override;

    // The records grid named "RecordsDataGrid", or none.
    RecordsDataGrid *FindRecordsDataGrid() const;

protected:
    // The derived views pass their default layout name.
    explicit GeneratorStudyViewBase(const QString &defaultLayoutName, QWidget *parent = nullptr,
                                    ViewServices services = ViewServices::Ambient(
                                        QStringLiteral("Qv.Controls.SwissEph.StudyView")));

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QCoro::Task<void> OnDataContextChanged();
    void OnViewDataContextChanged();

    void RecordsDataGrid_PointerPressed(QMouseEvent *event);
    QCoro::Task<void> RecordsDataGrid_PointerMoved(QMouseEvent *event);
    void RecordsDataGrid_PointerReleased();

private:
    // One grid column as a build leaves it.
    struct BuiltColumn
    {
        std::optional<QString> Tag;
        bool IsVisible = false;
        bool IsAvailable = false;
        std::optional<bool> OverriddenVisibility;
        int DisplayIndex = -1;
        int Width = 0;
        friend bool operator==(const BuiltColumn &, const BuiltColumn &) = default;
    };
    // What a build of the metric columns was made from and what it left in the grid.
    struct ColumnBuild
    {
        std::vector<std::pair<RecordsColumn, bool>> Definitions;
        MetricStates States;
        std::vector<BuiltColumn> Columns;
        friend bool operator==(const ColumnBuild &, const ColumnBuild &) = default;
    };

    ViewModels::RecordGeneratorStudyViewModel *RecordViewModel() const;
    // The metric columns the study asks for, each with whether the plane allows it.
    std::vector<std::pair<RecordsColumn, bool>>
    MetricDefinitions(const ViewModels::RecordGeneratorStudyViewModel &viewModel,
                      const std::vector<RecordGenerators::Records::RecordMetric> &metrics) const;
    static std::vector<BuiltColumn> ReadBuiltColumns(const RecordsDataGrid &grid);
    // Whether building the columns again would leave the grid as it stands.
    bool ColumnsAreCurrent();
    bool IsAvailable(const RecordGenerators::Records::RecordMetric &metric, bool equatorial) const;

    ViewServices m_Services;
    ViewModels::DataGridLayoutManager *m_LayoutManager = nullptr;
    std::shared_ptr<IRecordDragService> m_DragService;
    QPointer<RecordsDataGrid> m_WiredGrid;
    QPointer<RecordsDataGrid> m_RecordsGrid;
    QPointer<QObject> m_SubscribedViewModel;
    std::vector<QMetaObject::Connection> m_ViewModelConnections;
    QMetaObject::Connection m_DefaultLayoutConnection;
    QMetaObject::Connection m_ViewDataContextConnection;
    MetricStates m_MetricStates;
    // The last build, while the grid's columns and records stay as it left them.
    std::optional<ColumnBuild> m_LastBuild;
    bool m_LayoutWasEmpty = false;
    bool m_Attached = false;
    bool m_GridInitialized = false;
    bool m_GridLoaded = false;
    RecordsDataGridBase::RecordPtr m_PressedRecord;
    QPointF m_PressPoint;
};

} // namespace Qv::Controls::SwissEph::Views
