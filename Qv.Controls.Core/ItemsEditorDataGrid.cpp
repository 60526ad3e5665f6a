#include "ItemsEditorDataGrid.h"

#include "DataGridColumnOrder.h"
#include "InputKey.h"
#include "Styles/EditorDataGridStyles.h"
#include "Utilities/DataGridCellEscape.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace Qv::Controls::Core {

namespace {

bool Contains(const QWidget *outer, const QWidget *inner)
{
    return inner && (inner == outer || outer->isAncestorOf(inner));
}

} // namespace

ItemsEditorDataGrid::ItemsEditorDataGrid(QWidget *parent)
    : QTableView(parent)
    , m_Model(new Internal::ObjectTableModel(this))
{
    setObjectName(QStringLiteral("EditorDataGrid"));
    setModel(m_Model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new Styles::EditorDataGridDelegate(
        this, [this](QWidget *editor) { m_OpenEditor = editor; }));
    Utilities::DataGridCellEscape::DiscardTypedTextOnEscape(this);
    Qv::Platform::Widgets::StyleClasses::Add(this, QStringLiteral("editorDataGrid"));
    // Where the focus stands, as it was before each change: Qt moves the focus before the
    // press that moved it arrives, and tells of the change after the focus-in.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { m_FocusWithin = Contains(this, now); });
}

void ItemsEditorDataGrid::SetColumns(std::vector<Column> columns)
{
    m_Model->SetColumns(std::move(columns));
    ApplyStarWidths();
}

void ItemsEditorDataGrid::SetStarWidths(std::vector<StarWidth> widths)
{
    m_StarWidths = std::move(widths);
    ApplyStarWidths();
}

void ItemsEditorDataGrid::ApplyStarWidths()
{
    const int count = std::min(int(m_StarWidths.size()), m_Model->columnCount());
    if (count == 0)
        return;
    // Columns whose share would fall below their minimum take the minimum; the others share
    // what is left by weight, until every share holds.
    std::vector<bool> atMinimum(std::size_t(count), false);
    std::vector<int> sizes(std::size_t(count), 0);
    for (bool settled = false; !settled;) {
        settled = true;
        int left = viewport()->width();
        double weight = 0.0;
        for (int column = 0; column < count; ++column) {
            const StarWidth &width = m_StarWidths[std::size_t(column)];
            if (atMinimum[std::size_t(column)])
                left -= width.MinWidth;
            else
                weight += width.Weight;
        }
        int given = 0;
        int lastFree = -1;
        for (int column = 0; column < count; ++column) {
            const StarWidth &width = m_StarWidths[std::size_t(column)];
            if (atMinimum[std::size_t(column)]) {
                sizes[std::size_t(column)] = width.MinWidth;
                continue;
            }
            const int share = weight > 0 ? int(std::max(left, 0) * width.Weight / weight) : 0;
            if (share < width.MinWidth) {
                atMinimum[std::size_t(column)] = true;
                settled = false;
            }
            sizes[std::size_t(column)] = share;
            given += share;
            lastFree = column;
        }
        // Rounding leaves a few pixels; the last free column takes them.
        if (settled && lastFree >= 0)
            sizes[std::size_t(lastFree)] += std::max(left - given, 0);
    }
    for (int column = 0; column < count; ++column)
        horizontalHeader()->resizeSection(column, sizes[std::size_t(column)]);
}

bool ItemsEditorDataGrid::viewportEvent(QEvent *event)
{
    // The viewport also changes its width without the grid (a scroll bar comes or goes).
    if (event->type() == QEvent::Resize)
        ApplyStarWidths();
    return QTableView::viewportEvent(event);
}

void ItemsEditorDataGrid::SetEditor(IEditorViewModel *editor)
{
    m_EditorLookedUp = true;
    m_Editor = editor;
    if (editor)
        editor->ConnectItemAdded(this, [this] { OnItemAdded(); });
}

void ItemsEditorDataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    FindEditorOnce();
}

void ItemsEditorDataGrid::FindEditorOnce()
{
    if (m_EditorLookedUp)
        return;
    m_EditorLookedUp = true;
    auto *dataContext = window()->property(DataContextProperty).value<QObject *>();
    if (auto *editor = dynamic_cast<IEditorViewModel *>(dataContext))
        SetEditor(editor);
}

int ItemsEditorDataGrid::SelectedIndex() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), current.parent()))
        return current.row();
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ItemsEditorDataGrid::SetSelectedIndex(int row)
{
    if (row < 0 || row >= m_Model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(m_Model->index(row, column),
                                      QItemSelectionModel::ClearAndSelect
                                          | QItemSelectionModel::Rows);
}

QObject *ItemsEditorDataGrid::SelectedItem() const
{
    return m_Model->ItemAtRow(SelectedIndex());
}

QList<QObject *> ItemsEditorDataGrid::SelectedItems() const
{
    QList<QObject *> items;
    for (const QPersistentModelIndex &index : m_SelectionOrder) {
        if (index.isValid() && selectionModel()->isRowSelected(index.row(), {}))
            if (QObject *item = m_Model->ItemAtRow(index.row()); item && !items.contains(item))
                items.append(item);
    }
    return items;
}

std::vector<int> ItemsEditorDataGrid::VisibleColumnsInDisplayOrder() const
{
    return DataGridColumnOrder::VisibleInDisplayOrder(this);
}

void ItemsEditorDataGrid::SelectLastItem()
{
    const int count = m_Model->rowCount();
    if (count == 0)
        return;
    scrollTo(m_Model->index(count - 1, 0));
    SetSelectedIndex(count - 1);
}

void ItemsEditorDataGrid::CommitOpenEdit()
{
    if (!m_OpenEditor || state() != EditingState)
        return;
    QWidget *editor = m_OpenEditor;
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QVariant ItemsEditorDataGrid::DeleteParameter() const
{
    return QVariant::fromValue(SelectedItems());
}

void ItemsEditorDataGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_Editor && InputKey::IsGridRowDeleteKey(event->key(), this, this)) {
        Qv::Platform::AsyncCommand *deleteCmd = m_Editor->DeleteItemCmd();
        const QVariant parameter = DeleteParameter();
        if (deleteCmd && deleteCmd->CanExecute(parameter))
            deleteCmd->Execute(parameter);
    }
    QTableView::keyPressEvent(event);
}

void ItemsEditorDataGrid::focusInEvent(QFocusEvent *event)
{
    // A press that brings the focus from outside the grid only selects.
    m_FocusArrivedByPointer = event->reason() == Qt::MouseFocusReason && !m_FocusWithin;
    QTableView::focusInEvent(event);
}

void ItemsEditorDataGrid::mousePressEvent(QMouseEvent *event)
{
    m_PointerEnteredFromOutside = m_FocusArrivedByPointer;
    m_FocusArrivedByPointer = false;
    QTableView::mousePressEvent(event);
}

bool ItemsEditorDataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_PointerEnteredFromOutside
        && (trigger == QAbstractItemView::SelectedClicked
            || trigger == QAbstractItemView::DoubleClicked))
        return false;
    const bool started = QTableView::edit(index, trigger, event);
    // A typed key goes into the new editor and replaces its text by itself; selecting after it
    // would swallow the next key.
    if (started && trigger != QAbstractItemView::AnyKeyPressed && m_OpenEditor)
        PostSelectAll(m_OpenEditor);
    return started;
}

void ItemsEditorDataGrid::PostSelectAll(QWidget *editor)
{
    auto *box = FindDescendant<QLineEdit>(editor);
    if (!box)
        return;
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

bool ItemsEditorDataGrid::focusNextPrevChild(bool next)
{
    if (!m_Editor || m_TabMoving)
        return QTableView::focusNextPrevChild(next);
    TabMove(!next);
    return true;
}

void ItemsEditorDataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool tab = hint == QAbstractItemDelegate::EditNextItem
                     || hint == QAbstractItemDelegate::EditPreviousItem;
    if (!m_Editor || !tab) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The delegate has committed the cell; the walk decides where editing goes on.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    TabMove(hint == QAbstractItemDelegate::EditPreviousItem);
}

void ItemsEditorDataGrid::TabMove(bool back)
{
    const std::vector<int> columns = VisibleColumnsInDisplayOrder();
    if (columns.empty())
        return;
    const QModelIndex current = currentIndex();
    const auto at = current.isValid() ? std::find(columns.begin(), columns.end(), current.column())
                                      : columns.end();
    const int c = at == columns.end() ? -1 : int(at - columns.begin());
    const int r = SelectedIndex();
    const int last = int(columns.size()) - 1;
    CommitOpenEdit();
    QTimer::singleShot(0, this, [this, back, c, r, last] {
        const int count = m_Model->rowCount();
        if (back) {
            if (c > 0) {
                MoveToCell(r, c - 1);
            } else if (r > 0) {
                SetSelectedIndex(r - 1);
                MoveToCell(r - 1, last);
            }
            return;
        }
        if (c == last && r + 1 == count) {
            if (m_Editor && m_Editor->AddItemCmd() && m_Editor->AddItemCmd()->CanExecute())
                m_Editor->AddItemCmd()->Execute();
            if (m_Model->rowCount() > 0) {
                SelectLastItem();
                MoveToCell(m_Model->rowCount() - 1, 0);
            }
        } else if (c == last) {
            SetSelectedIndex(r + 1);
            MoveToCell(r + 1, 0);
        } else if (c >= 0) {
            MoveToCell(r, c + 1);
        }
    });
}

void ItemsEditorDataGrid::MoveToCell(int row, int visibleColumn)
{
    const std::vector<int> columns = VisibleColumnsInDisplayOrder();
    if (row < 0 || row >= m_Model->rowCount() || visibleColumn < 0
        || visibleColumn >= int(columns.size()))
        return;
    const QModelIndex target = m_Model->index(row, columns[std::size_t(visibleColumn)]);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                  | QItemSelectionModel::Rows);
    BeginEditCurrentCell();
}

void ItemsEditorDataGrid::BeginEditCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    scrollTo(current);
    m_TabMoving = true;
    QTableView::edit(current);
    m_TabMoving = false;
}

void ItemsEditorDataGrid::OnItemAdded()
{
    QTimer::singleShot(0, this, [this] {
        if (m_Model->rowCount() == 0)
            return;
        SelectLastItem();
        MoveToCell(m_Model->rowCount() - 1, 0);
    });
}

void ItemsEditorDataGrid::selectionChanged(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    for (const QModelIndex &index : deselected.indexes())
        if (index.column() == 0)
            m_SelectionOrder.removeAll(QPersistentModelIndex(index));
    for (const QModelIndex &index : selected.indexes())
        if (index.column() == 0 && !m_SelectionOrder.contains(QPersistentModelIndex(index)))
            m_SelectionOrder.append(QPersistentModelIndex(index));
    if (m_Editor && m_Editor->DeleteItemCmd())
        m_Editor->DeleteItemCmd()->NotifyCanExecuteChanged();
}

} // namespace Qv::Controls::Core
