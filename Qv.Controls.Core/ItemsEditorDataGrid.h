#pragma once

#include "Internal/ObjectTableModel.h"

#include <Qv.Controls.Contracts/IEditorViewModel.h>
#include <Qv.Platform/ObservableList.h>

#include <QPointer>
#include <QTableView>

#include <type_traits>
#include <vector>

namespace Qv::Controls::Core {

// The editable grid of the list editors (the locations editor): a row per item, a cell per
// field, built for the keyboard. Tab and Shift+Tab walk the visible cells row by row and put
// each cell straight into edit mode with its text selected; Tab on the very last cell asks the
// editor to add an item and goes on in the new row; Back or Delete on a row (not inside an
// editing cell) runs the editor's delete command. The first click into a grid that does not hold
// the focus only selects. It speaks to its editor only through IEditorViewModel.
class ItemsEditorDataGrid final : public QTableView
{
    Q_OBJECT

public:
    using Column = Internal::ObjectTableModel::Column;
    using IEditorViewModel = Qv::Controls::Contracts::ViewModels::IEditorViewModel;

    // The dynamic property of a window that holds its data context (a QObject); the grid looks
    // for its editor there when it is first shown, unless one was set.
    static constexpr const char *DataContextProperty = "DataContext";

    explicit ItemsEditorDataGrid(QWidget *parent = nullptr);

    // The rows: the objects of the list, each with the columns' properties.
    template<typename T>
    void SetItemsSource(Qv::Platform::ObservableList<T *> *items)
    {
        static_assert(std::is_base_of_v<QObject, T>, "grid rows are objects");
        if (!items) {
            m_Model->SetSource(nullptr, {});
            return;
        }
        m_Model->SetSource(items, [items](int row) -> QObject * { return items->At(row); });
    }
    void SetColumns(std::vector<Column> columns);
    // Star widths: the viewport's width shared out by weight, each column at least its minimum.
    struct StarWidth
    {
        double Weight = 1.0;
        int MinWidth = 0;
    };
    void SetStarWidths(std::vector<StarWidth> widths);
    Internal::ObjectTableModel *ItemsModel() const { return m_Model; }

    // The editor the grid serves; without one it behaves as a plain grid (apart from the
    // select-all on edit, the Escape rule and the first-click rule).
    IEditorViewModel *Editor() const { return m_Editor; }
    void SetEditor(IEditorViewModel *editor);

    int SelectedIndex() const;
    void SetSelectedIndex(int row);
    // The item of the current row, or nullptr.
    QObject *SelectedItem() const;
    // The items of the selected rows, in the order they were selected.
    QList<QObject *> SelectedItems() const;
    // The logical indices of the shown columns in the order the user sees them.
    std::vector<int> VisibleColumnsInDisplayOrder() const;
    // Scrolls the last row into view and selects it; nothing for an empty grid.
    void SelectLastItem();
    // Commits the cell being edited, if any, and leaves edit mode.
    void CommitOpenEdit();
    // A cell is being edited.
    bool IsEditing() const { return state() == EditingState; }
    // The line edit of the open cell editor, if any.
    QWidget *OpenEditor() const { return m_OpenEditor; }

    // The first widget of type T in the subtree, the root included, met depth first with a
    // parent before its children and children in their order (QObject::findChild looks at all
    // of one level first); nullptr for none.
    template<typename T>
    static T *FindDescendant(QWidget *root)
    {
        if (!root)
            return nullptr;
        if (auto *match = qobject_cast<T *>(root))
            return match;
        for (QObject *child : root->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child)) {
                if (T *found = FindDescendant<T>(widget))
                    return found;
            }
        }
        return nullptr;
    }

    using QTableView::edit;
    // Refuses the pointer's edit gestures (click on a selected cell, double click) that follow a
    // press which brought the focus into the grid.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void FindEditorOnce();
    void ApplyStarWidths();
    void OnItemAdded();
    void TabMove(bool back);
    void MoveToCell(int row, int visibleColumn);
    void BeginEditCurrentCell();
    void PostSelectAll(QWidget *editor);
    QVariant DeleteParameter() const;

    Internal::ObjectTableModel *m_Model;
    IEditorViewModel *m_Editor = nullptr;
    bool m_EditorLookedUp = false;
    bool m_PointerEnteredFromOutside = false;
    bool m_FocusArrivedByPointer = false;
    bool m_FocusWithin = false;
    bool m_TabMoving = false;
    QPointer<QWidget> m_OpenEditor;
    QList<QPersistentModelIndex> m_SelectionOrder;
    std::vector<StarWidth> m_StarWidths;
};

} // namespace Qv::Controls::Core
