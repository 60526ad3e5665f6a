#include "RecordsDataGrid.h"

#include "RecordsHeaderView.h"

#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.Core/Styles/MenuItemStyles.h>
#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.Controls.SwissEph/ViewModels/IGeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordColumnPlaneGate.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform/Async.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::StyleClasses;
using RecordGenerators::Records::RecordColumnIds;
using ViewModels::GridColumn;
using ViewModels::IGeneratorStudyViewModel;

ColumnSelectionMenu::ColumnSelectionMenu(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("ColumnSelectionContextMenu"));
    setProperty("automationId", QStringLiteral("ColumnVisibilityContextMenu"));
    setContentsMargins(0, 3, 0, 3);
}

void ColumnSelectionMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A tick changes one column and leaves the menu open for the next.
    QAction *action = actionAt(event->position().toPoint());
    if (action && action->isCheckable() && action->isEnabled()) {
        action->trigger();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void ColumnSelectionMenu::keyPressEvent(QKeyEvent *event)
{
    QAction *action = activeAction();
    if (action && action->isCheckable() && action->isEnabled()
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter)) {
        action->trigger();
        return;
    }
    QMenu::keyPressEvent(event);
}

RecordsDataGrid::RecordsDataGrid(QWidget *parent, ViewServices services)
    : RecordsDataGridBase(parent, std::move(services))
    , m_ColumnMenu(new ColumnSelectionMenu(this))
    , m_CopyMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("RecordsDataGridControl"));
    StyleClasses::Add(this, Core::Styles::ItemViewStyles::DisplayGridClass);
    verticalHeader()->setDefaultSectionSize(24);
    RecordsHeader()->SetIsPinned([this](int logical) {
        const auto &columns = RecordsModel()->Columns();
        return logical >= 0 && logical < int(columns.size())
               && columns[std::size_t(logical)].Tag == RecordColumnIds::DateTime;
    });
    RecordsHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RecordsHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopulateColumnMenu();
        m_ColumnMenu->popup(RecordsHeader()->mapToGlobal(at));
    });
    connect(m_ColumnMenu, &QMenu::aboutToShow, this,
            &RecordsDataGrid::ColumnSelectionContextMenu_OnOpened);
    connect(m_ColumnMenu, &QMenu::aboutToHide, this,
            [this] { Platform::Async::FireAndForget(ColumnSelectionContextMenu_OnClosed()); });
    connect(RecordsHeader(), &QHeaderView::sectionMoved, this, [this] {
        // After the header has finished its own move.
        if (!IsArranging() && RecordsHeader()->IsUserMoving())
            QMetaObject::invokeMethod(
                this, [this] { Platform::Async::FireAndForget(DataGrid_OnColumnReordered()); },
                Qt::QueuedConnection);
    });
    BuildCopyMenu();
}

void RecordsDataGrid::SetDataGridLayoutManager(ViewModels::DataGridLayoutManager *manager)
{
    if (m_LayoutManager == manager)
        return;
    m_LayoutManager = manager;
    emit DataGridLayoutManagerChanged();
}

void RecordsDataGrid::SetDataContext(QObject *context)
{
    m_DataContext = context;
}

void RecordsDataGrid::BuildCopyMenu()
{
    m_CopyMenu->setProperty("automationId", QStringLiteral("RecordsCopyContextMenu"));
    m_CopyMenu->setObjectName(QStringLiteral("RecordsCopyContextMenu"));
    StyleClasses::Add(m_CopyMenu, Core::Styles::MenuItemStyles::ContextClass);
    const QIcon icon = Platform::Widgets::PathIconEngine::Icon(
        QStringLiteral("CopyItemGeometry"),
        {QStringLiteral("TextFillColorPrimary"), QStringLiteral("TextFillColorDisabled"), {}, {}});
    const struct
    {
        const char *Name;
        const char *Header;
    } items[] = {{"CopyDateMenuItem", "Date"},
                 {"CopyDateTimeMenuItem", "Date and Time"},
                 {"CopyAsMarkdownMenuItem", "As Markdown"},
                 {"CopyAsTabDelimitedMenuItem", "As Tab-Delimited"}};
    for (const auto &item : items) {
        QAction *action = m_CopyMenu->addAction(icon, QString::fromLatin1(item.Header));
        action->setObjectName(QString::fromLatin1(item.Name));
        action->setProperty("automationId", QString::fromLatin1(item.Name));
    }
    const QList<QAction *> actions = m_CopyMenu->actions();
    // The date items take the selected record, the others the selected records.
    connect(actions[0], &QAction::triggered, this, [this] {
        if (CopyEventDateCmd())
            CopyEventDateCmd()->Execute(QVariant::fromValue(SelectedItem()));
    });
    connect(actions[1], &QAction::triggered, this, [this] {
        if (CopyEventDateTimeCmd())
            CopyEventDateTimeCmd()->Execute(QVariant::fromValue(SelectedItem()));
    });
    connect(actions[2], &QAction::triggered, this,
            [this] { CopyRecordsAsMarkdownCmd()->Execute(); });
    connect(actions[3], &QAction::triggered, this,
            [this] { CopyRecordsAsTabDelimitedCmd()->Execute(); });
    connect(m_CopyMenu, &QMenu::aboutToShow, this, &RecordsDataGrid::UpdateCopyMenu);
}

void RecordsDataGrid::UpdateCopyMenu()
{
    const QList<QAction *> actions = m_CopyMenu->actions();
    const QVariant selected = QVariant::fromValue(SelectedItem());
    actions[0]->setEnabled(CopyEventDateCmd() && CopyEventDateCmd()->CanExecute(selected));
    actions[1]->setEnabled(CopyEventDateTimeCmd() && CopyEventDateTimeCmd()->CanExecute(selected));
    actions[2]->setEnabled(CopyRecordsAsMarkdownCmd()->CanExecute());
    actions[3]->setEnabled(CopyRecordsAsTabDelimitedCmd()->CanExecute());
}

void RecordsDataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // The pointer's menu arrives through the rows area, in its coordinates; the keyboard's
    // arrives at the grid itself and opens on the current record.
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = fromKeyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid()) {
        RecordsDataGridBase::contextMenuEvent(event);
        return;
    }
    // A right click on a row outside the selection selects that row, as a left click would.
    if (!selectionModel()->isRowSelected(index.row()))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                     | QItemSelectionModel::Rows);
    UpdateCopyMenu();
    m_CopyMenu->popup(fromKeyboard ? viewport()->mapToGlobal(visualRect(index).center())
                                   : event->globalPos());
}

void RecordsDataGrid::PopulateColumnMenu()
{
    m_ColumnMenu->clear();
    ViewModels::GridColumns &columns = GridColumns();
    for (int i = 0; i < columns.Count(); ++i) {
        GridColumn *column = columns.At(i);
        QAction *action = m_ColumnMenu->addAction(column->Header().value_or(QString()));
        action->setObjectName(QStringLiteral("ColumnSelectionCheckBox"));
        action->setCheckable(true);
        action->setChecked(column->IsVisible());
        action->setEnabled(column->IsAvailable());
        const std::optional<QString> tag = column->Tag();
        connect(action, &QAction::toggled, this, [this, tag, action](bool checked) {
            const int index = tag ? ColumnIndexOf(*tag) : -1;
            if (index < 0)
                return;
            GridColumns().At(index)->SetIsVisible(checked);
            // Read back: the column may refuse (it does not today).
            action->setChecked(GridColumns().At(index)->IsVisible());
        });
    }
}

void RecordsDataGrid::ColumnSelectionContextMenu_OnOpened()
{
    if (!m_OpenSnapshot)
        m_OpenSnapshot.emplace(ViewModels::ColumnStateSnapshot::Read(GridColumns()));
}

QCoro::Task<void> RecordsDataGrid::ColumnSelectionContextMenu_OnClosed()
{
    std::optional<ViewModels::ColumnStateSnapshot> snapshot = std::exchange(m_OpenSnapshot, {});
    if (!dynamic_cast<IGeneratorStudyViewModel *>(m_DataContext.data()))
        co_return;
    if (snapshot && snapshot->Matches(GridColumns()))
        co_return;
    co_await SaveLayout();
}

QCoro::Task<void> RecordsDataGrid::DataGrid_OnColumnReordered()
{
    if (!dynamic_cast<IGeneratorStudyViewModel *>(m_DataContext.data()))
        co_return;
    const int dateTime = ColumnIndexOf(RecordColumnIds::DateTime);
    if (dateTime >= 0)
        GridColumns().At(dateTime)->SetDisplayIndex(0);
    co_await SaveLayout();
}

QCoro::Task<void> RecordsDataGrid::SaveLayout()
{
    auto *holder = dynamic_cast<IGeneratorStudyViewModel *>(m_DataContext.data());
    if (!holder || !m_LayoutManager)
        co_return;
    const ViewServices services = Services();
    // The columns keep their new arrangement either way.
    auto saving = DialogServices::RunReportingFailure(
        services.FailureReporter,
        {.Operation = QStringLiteral("saving the records data grid layout"),
         .Owner = ViewModels::DialogOwner::MainWindow(),
         .Message = DialogServices::FixedMessage(
             QStringLiteral("An error occurred while saving the records data grid layout."))},
        [&] { m_LayoutManager->SaveLayout(GridColumns(), *holder); });
    co_await std::move(saving);
}

} // namespace Qv::Controls::SwissEph::Views
