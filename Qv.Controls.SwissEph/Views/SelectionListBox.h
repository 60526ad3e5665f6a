#pragma once

#include <Qv.Platform/Clock.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/ObservableListBase.h>

#include <QCoro/QCoroTask>

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
class QMenu;
QT_END_NAMESPACE

namespace Qv::Controls::SwissEph::Views {

// The rows of a selection list: items with a check box bound to their IsSelected (selectable
// bodies, metrics) and, in the grouped list, group header rows. The list's own selection (the
// highlight) is separate from the items' IsSelected (the tick).
class SelectionRowsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    // Whether a row is a group header.
    static constexpr int IsHeaderRole = Qt::UserRole + 0x5D0;
    // Whether a header's group is expanded.
    static constexpr int IsExpandedRole = Qt::UserRole + 0x5D1;

    explicit SelectionRowsModel(QObject *parent = nullptr);

    // The rows: SelectableBodyGroup headers or items implementing ISelectableItem (an
    // ISelectableMetric row is disabled while its metric is unavailable).
    const std::vector<QObject *> &Rows() const { return m_Rows; }
    void SetRows(std::vector<QObject *> rows);
    void InsertRows(int at, const std::vector<QObject *> &rows);
    void RemoveRows(int at, int count);
    int RowOf(const QObject *row) const;
    QObject *RowAt(int index) const;

    // While locked no item row can be used.
    void SetIsLocked(bool locked);
    bool IsLocked() const { return m_IsLocked; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void Watch(QObject *row);
    void Unwatch(QObject *row);
    void OnRowChanged();

    std::vector<QObject *> m_Rows;
    QHash<QObject *, QMetaObject::Connection> m_Watches;
    bool m_IsLocked = false;
};

// Keeps the highlight, the ticks and keyboard focus coherent: Space flips the tick of every
// highlighted row; focus that arrives by keyboard highlights the focused row; focus that leaves
// the list and its menu clears the highlight, but only once a click or Space being handled is
// over and the menu has closed. When a tick changes while the user works in the list and focus
// has meanwhile gone elsewhere, focus comes back to that item's row 50 ms after the last change.
class ListBoxSelectionFocusGuard final : public QObject
{
    Q_OBJECT

public:
    using ItemAt = std::function<QObject *(int index)>;
    static constexpr std::chrono::milliseconds FocusRestoreDelay{50};

    ListBoxSelectionFocusGuard(QListView *list, QMenu *menu, std::function<bool()> isLocked);
    ~ListBoxSelectionFocusGuard() override;

    // The clock the focus restore waits on: the system's unless a test gives its own.
    void SetClock(std::shared_ptr<Platform::IClock> clock);
    // Watches the ticks of the source's items, and the source for items coming and going;
    // nullptr watches nothing.
    void HookItemsSource(Platform::ObservableListBase *source, ItemAt itemAt);
    void Unhook();

    bool IsClearDeferred() const { return m_DeferredClear; }
    // A click or Space on the list is being handled: its own work and what it queued.
    bool IsGestureWindowOpen() const { return m_GestureWindow; }
    // The item whose row gets focus back when the wait ends, or nullptr.
    QObject *PendingItem() const { return m_PendingItem; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ToggleHighlighted();
    void ArmInputGestureWindow();
    void HandleListGotFocus(Qt::FocusReason reason);
    void HandleListLostFocus();
    void ResolveDeferredHighlightClear();
    bool IsFocusWithinListOrMenu() const;
    void WatchItems();
    void Item_OnPropertyChanged(QObject *item, const QString &propertyName);
    void RestartFocusRestoreTimer();
    QCoro::Task<void> WaitForFocusRestore(std::shared_ptr<Platform::IClock> clock,
                                          std::stop_token token);
    void FocusRestoreTimer_OnTick();

    QListView *m_List;
    // The watched objects as they were when the guard was made: told apart without asking the
    // list, which may be in its destructor when an event comes.
    QObject *m_ListObject;
    QObject *m_Viewport;
    QMenu *m_Menu;
    std::function<bool()> m_IsLocked;
    std::shared_ptr<Platform::IClock> m_Clock;
    QPointer<Platform::ObservableListBase> m_Source;
    ItemAt m_ItemAt;
    std::vector<QMetaObject::Connection> m_ItemWatches;
    QPointer<QObject> m_PendingItem;
    std::optional<std::stop_source> m_FocusRestore;
    bool m_GestureWindow = false;
    bool m_MenuOpen = false;
    bool m_DeferredClear = false;
};

// The common part of the two selection lists: the caption, the list, the row menu with
// "Select", "Deselect" and "Clear All", the lock and the focus guard.
class SelectionListBox : public QWidget
{
    Q_OBJECT

public:
    QString Header() const;
    void SetHeader(const QString &header);
    bool IsLocked() const { return m_Model->IsLocked(); }
    void SetIsLocked(bool locked);

    QListView *List() const { return m_List; }
    SelectionRowsModel *Rows() const { return m_Model; }
    QMenu *ContextMenu() const { return m_Menu; }
    ListBoxSelectionFocusGuard *FocusGuard() const { return m_Guard; }
    // The highlighted rows' objects, in row order (never a header).
    QList<QObject *> HighlightedRows() const;
    // The items of the source, for Clear All.
    virtual QList<QObject *> SourceItems() const = 0;

    void SetSelectCmd(Platform::ICommand *command);
    void SetDeselectCmd(Platform::ICommand *command);
    void SetClearAllCmd(Platform::ICommand *command);

protected:
    // The names: the control's, the clip's, the list's, the menu's and the menu items' prefix
    // ("Bodies" or "Metrics").
    SelectionListBox(const QString &controlName, const QString &clipName, const QString &listName,
                     const QString &menuName, const QString &itemNoun, QWidget *parent);

    // Adds entries after "Clear All" (the presets of the bodies list).
    QMenu *Menu() const { return m_Menu; }
    // Gives the focus guard the bound list whose items' ticks it follows.
    void HookItemsSource(Platform::ObservableListBase *source,
                         ListBoxSelectionFocusGuard::ItemAt itemAt);
    virtual void OnRowsContextRequested(const QPoint &at);

private:
    void UpdateMenu();

    QLabel *m_Header = nullptr;
    QListView *m_List;
    SelectionRowsModel *m_Model;
    QMenu *m_Menu;
    QAction *m_Select;
    QAction *m_Deselect;
    QAction *m_ClearAll;
    QPointer<Platform::ICommand> m_SelectCmd;
    QPointer<Platform::ICommand> m_DeselectCmd;
    QPointer<Platform::ICommand> m_ClearAllCmd;
    ListBoxSelectionFocusGuard *m_Guard;
};

// An observable copy of a bound list: rebuilt only when order or membership changed.
class SelectableRowsMirror final : public QObject
{
    Q_OBJECT

public:
    using ItemAt = std::function<QObject *(int index)>;

    explicit SelectableRowsMirror(QObject *parent = nullptr);

    // Binds the list (none empties the rows).
    void Bind(Platform::ObservableListBase *source, ItemAt itemAt);
    const std::vector<QObject *> &Rows() const { return m_Snapshot; }
    bool MatchesSnapshot() const;

signals:
    void RowsRebuilt();

private:
    void Rebuild();

    QPointer<Platform::ObservableListBase> m_Source;
    ItemAt m_ItemAt;
    std::vector<QObject *> m_Snapshot;
};

} // namespace Qv::Controls::SwissEph::Views
