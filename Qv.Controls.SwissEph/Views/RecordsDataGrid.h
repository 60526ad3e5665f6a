#pragma once

#include "RecordsDataGridBase.h"

#include <Qv.Controls.SwissEph/ViewModels/ColumnStateSnapshot.h>
#include <Qv.Controls.SwissEph/ViewModels/DataGridLayoutManager.h>

#include <QMenu>
#include <QPointer>

#include <optional>

namespace Qv::Controls::SwissEph::Views {

// The column chooser: one checkable item per column of the grid, in collection order; ticking
// an item shows or hides its column at once and the menu stays open.
class ColumnSelectionMenu final : public QMenu
{
    Q_OBJECT

public:
    explicit ColumnSelectionMenu(QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The grid of a table study's records: the look of rows and cells, a column chooser on the
// header, a copy menu on the rows, the date-time column kept first when the user reorders
// columns, and the column layout saved into the study after a reorder or after the chooser
// closed with a change.
class RecordsDataGrid final : public RecordsDataGridBase
{
    Q_OBJECT

public:
    explicit RecordsDataGrid(QWidget *parent = nullptr,
                             ViewServices services = ViewServices::Ambient(
                                 QStringLiteral("Qv.Controls.SwissEph.RecordsDataGrid")));

    // The manager that saves the layout; the study view gives it its own.
    ViewModels::DataGridLayoutManager *DataGridLayoutManager() const { return m_LayoutManager; }
    void SetDataGridLayoutManager(ViewModels::DataGridLayoutManager *manager);

    // The view model whose layout is saved (the study view's data context).
    QObject *DataContext() const { return m_DataContext; }
    void SetDataContext(QObject *context);

    // The column chooser, built for each opening from the current columns.
    ColumnSelectionMenu *ColumnSelectionContextMenu() const { return m_ColumnMenu; }
    // The copy menu of the rows.
    QMenu *RecordsCopyContextMenu() const { return m_CopyMenu; }

    // Fills the column chooser with the current columns.
    void PopulateColumnMenu();
    void ColumnSelectionContextMenu_OnOpened();
    QCoro::Task<void> ColumnSelectionContextMenu_OnClosed();
    // The user dropped a column at another place: the date-time column goes back in front and
    // the layout is saved.
    QCoro::Task<void> DataGrid_OnColumnReordered();

signals:
    void DataGridLayoutManagerChanged();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BuildCopyMenu();
    void UpdateCopyMenu();
    QCoro::Task<void> SaveLayout();

    QPointer<ViewModels::DataGridLayoutManager> m_LayoutManager;
    QPointer<QObject> m_DataContext;
    ColumnSelectionMenu *m_ColumnMenu;
    QMenu *m_CopyMenu;
    std::optional<ViewModels::ColumnStateSnapshot> m_OpenSnapshot;
};

} // namespace Qv::Controls::SwissEph::Views
