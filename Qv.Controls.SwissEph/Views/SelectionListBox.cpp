#include "SelectionListBox.h"

#include <Qv.Controls.Contracts/ISelectableItem.h>
#include <Qv.Controls.Core/SideListFrame.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.Core/Styles/MenuItemStyles.h>
#include <Qv.Controls.SwissEph/ViewModels/ISelectableMetric.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBodyGroup.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableEphemerisMetric.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableItemsCommandManager.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ObservableObject.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace Qv::Controls::SwissEph::Views {

using Contracts::ISelectableItem;
using Platform::Widgets::StyleClasses;
using ViewModels::ISelectableMetric;
using ViewModels::SelectableBodyGroup;

SelectionRowsModel::SelectionRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void SelectionRowsModel::Watch(QObject *row)
{
    auto *observable = qobject_cast<Platform::ObservableObject *>(row);
    if (observable && !m_Watches.contains(row))
        m_Watches.insert(row, connect(observable, &Platform::ObservableObject::PropertyChanged,
                                      this, &SelectionRowsModel::OnRowChanged));
}

void SelectionRowsModel::Unwatch(QObject *row)
{
    // By the connection: the row may already be gone.
    disconnect(m_Watches.take(row));
}

void SelectionRowsModel::OnRowChanged()
{
    const int row = RowOf(sender());
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

void SelectionRowsModel::SetRows(std::vector<QObject *> rows)
{
    beginResetModel();
    for (const QMetaObject::Connection &watch : std::as_const(m_Watches))
        disconnect(watch);
    m_Watches.clear();
    m_Rows = std::move(rows);
    for (QObject *row : m_Rows)
        Watch(row);
    endResetModel();
}

void SelectionRowsModel::InsertRows(int at, const std::vector<QObject *> &rows)
{
    if (rows.empty())
        return;
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_Rows.insert(m_Rows.begin() + at, rows.begin(), rows.end());
    for (QObject *row : rows)
        Watch(row);
    endInsertRows();
}

void SelectionRowsModel::RemoveRows(int at, int count)
{
    if (count <= 0)
        return;
    beginRemoveRows({}, at, at + count - 1);
    for (int i = at; i < at + count; ++i)
        Unwatch(m_Rows[std::size_t(i)]);
    m_Rows.erase(m_Rows.begin() + at, m_Rows.begin() + at + count);
    endRemoveRows();
}

int SelectionRowsModel::RowOf(const QObject *row) const
{
    const auto found = std::find(m_Rows.begin(), m_Rows.end(), row);
    return found == m_Rows.end() ? -1 : int(found - m_Rows.begin());
}

QObject *SelectionRowsModel::RowAt(int index) const
{
    return index >= 0 && index < int(m_Rows.size()) ? m_Rows[std::size_t(index)] : nullptr;
}

void SelectionRowsModel::SetIsLocked(bool locked)
{
    if (m_IsLocked == locked)
        return;
    m_IsLocked = locked;
    if (!m_Rows.empty())
        emit dataChanged(index(0), index(int(m_Rows.size()) - 1));
}

int SelectionRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_Rows.size());
}

QVariant SelectionRowsModel::data(const QModelIndex &index, int role) const
{
    QObject *row = RowAt(index.row());
    if (!row)
        return {};
    if (auto *group = qobject_cast<SelectableBodyGroup *>(row)) {
        switch (role) {
        case Qt::DisplayRole:
            return group->Name();
        case IsHeaderRole:
            return true;
        case IsExpandedRole:
            return group->IsExpanded();
        case Qt::AccessibleTextRole:
            return group->AutomationId();
        default:
            return {};
        }
    }
    auto *item = dynamic_cast<ISelectableItem *>(row);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item->Name();
    case Qt::CheckStateRole:
        return item->IsSelected() ? Qt::Checked : Qt::Unchecked;
    case IsHeaderRole:
        return false;
    case Qt::SizeHintRole:
        return QSize(0, Core::Styles::ItemViewStyles::ListItemHeight);
    case Qt::ForegroundRole:
        // A row that cannot be used reads as such.
        if (!(flags(index) & Qt::ItemIsEnabled))
            return Platform::Widgets::ThemeRegistry::Current().Color(
                QStringLiteral("TextFillColorDisabled"));
        return {};
    default:
        return {};
    }
}

bool SelectionRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    auto *item = dynamic_cast<ISelectableItem *>(RowAt(index.row()));
    if (role != Qt::CheckStateRole || !item || m_IsLocked)
        return false;
    item->SetIsSelected(value.toInt() == Qt::Checked);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SelectionRowsModel::flags(const QModelIndex &index) const
{
    QObject *row = RowAt(index.row());
    if (!row)
        return Qt::NoItemFlags;
    // Header rows are never highlighted.
    if (qobject_cast<SelectableBodyGroup *>(row))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    const auto *metric = dynamic_cast<ISelectableMetric *>(row);
    if (!m_IsLocked && (!metric || metric->IsAvailable()))
        flags |= Qt::ItemIsEnabled;
    return flags;
}

ListBoxSelectionFocusGuard::ListBoxSelectionFocusGuard(QListView *list, QMenu *menu,
                                                       std::function<bool()> isLocked)
    : QObject(list)
    , m_List(list)
    , m_ListObject(list)
    , m_Viewport(list->viewport())
    , m_Menu(menu)
    , m_IsLocked(std::move(isLocked))
    , m_Clock(Platform::SystemClock::Instance())
{
    list->installEventFilter(this);
    // Clicks arrive on the viewport.
    list->viewport()->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this] { m_MenuOpen = true; });
    // After the menu's command has run and focus has settled.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_MenuOpen = false;
            if (!m_PendingItem)
                ResolveDeferredHighlightClear();
        });
    });
}

ListBoxSelectionFocusGuard::~ListBoxSelectionFocusGuard()
{
    // The wait may outlive the guard: it ends without touching it.
    if (m_FocusRestore)
        m_FocusRestore->request_stop();
}

void ListBoxSelectionFocusGuard::SetClock(std::shared_ptr<Platform::IClock> clock)
{
    m_Clock = clock ? std::move(clock) : Platform::SystemClock::Instance();
}

void ListBoxSelectionFocusGuard::HookItemsSource(Platform::ObservableListBase *source,
                                                 ItemAt itemAt)
{
    Unhook();
    if (!source)
        return;
    m_Source = source;
    m_ItemAt = std::move(itemAt);
    // Items come and go with any change of the list: all of them are watched afresh.
    connect(source, &Platform::ObservableListBase::Changed, this,
            &ListBoxSelectionFocusGuard::WatchItems);
    WatchItems();
}

void ListBoxSelectionFocusGuard::Unhook()
{
    if (m_Source)
        disconnect(m_Source, nullptr, this, nullptr);
    m_Source = nullptr;
    m_ItemAt = {};
    for (const QMetaObject::Connection &watch : m_ItemWatches)
        disconnect(watch);
    m_ItemWatches.clear();
}

void ListBoxSelectionFocusGuard::WatchItems()
{
    for (const QMetaObject::Connection &watch : m_ItemWatches)
        disconnect(watch);
    m_ItemWatches.clear();
    if (!m_Source)
        return;
    for (int index = 0; index < m_Source->Count(); ++index)
        if (auto *item = qobject_cast<Platform::ObservableObject *>(m_ItemAt(index)))
            m_ItemWatches.push_back(
                connect(item, &Platform::ObservableObject::PropertyChanged, this,
                        [this, item](const QString &name) { Item_OnPropertyChanged(item, name); }));
}

bool ListBoxSelectionFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Viewport) {
        if (event->type() == QEvent::MouseButtonRelease && !m_IsLocked())
            ArmInputGestureWindow();
        return QObject::eventFilter(watched, event);
    }
    // A list being destroyed is a plain QWidget by the time its focus goes: nothing of the list
    // is left to ask.
    if (watched != m_ListObject || !qobject_cast<QListView *>(watched))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            // Locked: nothing flips; handled either way, so the list does not flip its current
            // row itself.
            if (!m_IsLocked()) {
                ArmInputGestureWindow();
                ToggleHighlighted();
            }
            return true;
        }
        break;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && !m_IsLocked())
            ArmInputGestureWindow();
        break;
    case QEvent::FocusIn:
        HandleListGotFocus(static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        // The application's focus widget is already the one that takes focus.
        HandleListLostFocus();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ListBoxSelectionFocusGuard::ArmInputGestureWindow()
{
    m_GestureWindow = true;
    // A zero timer runs after the events already posted: the gesture's own work and the
    // updates it queued.
    QTimer::singleShot(0, this, [this] {
        m_GestureWindow = false;
        if (!m_PendingItem)
            ResolveDeferredHighlightClear();
    });
}

bool ListBoxSelectionFocusGuard::ToggleHighlighted()
{
    const QModelIndexList highlighted = m_List->selectionModel()->selectedIndexes();
    if (highlighted.isEmpty())
        return false;
    std::vector<ISelectableItem *> items;
    auto *model = qobject_cast<SelectionRowsModel *>(m_List->model());
    for (const QModelIndex &index : highlighted)
        if (auto *item
            = dynamic_cast<ISelectableItem *>(model ? model->RowAt(index.row()) : nullptr))
            items.push_back(item);
    // Each flips from its own state: ticked and unticked rows both change.
    for (ISelectableItem *item : items)
        item->SetIsSelected(!item->IsSelected());
    return true;
}

void ListBoxSelectionFocusGuard::HandleListGotFocus(Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason || m_List->selectionModel()->hasSelection())
        return;
    QModelIndex current = m_List->currentIndex();
    if (!current.isValid())
        for (int row = 0; row < m_List->model()->rowCount(); ++row)
            if (m_List->model()->flags(m_List->model()->index(row, 0)) & Qt::ItemIsSelectable) {
                current = m_List->model()->index(row, 0);
                break;
            }
    if (current.isValid())
        m_List->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

bool ListBoxSelectionFocusGuard::IsFocusWithinListOrMenu() const
{
    const QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    return focused == m_List || m_List->isAncestorOf(focused) || focused == m_Menu
           || m_Menu->isAncestorOf(focused);
}

void ListBoxSelectionFocusGuard::HandleListLostFocus()
{
    if (IsFocusWithinListOrMenu())
        return;
    if (m_GestureWindow || m_MenuOpen) {
        m_DeferredClear = true;
        return;
    }
    m_DeferredClear = false;
    m_List->clearSelection();
}

void ListBoxSelectionFocusGuard::ResolveDeferredHighlightClear()
{
    if (!m_DeferredClear || m_GestureWindow || m_MenuOpen)
        return;
    m_DeferredClear = false;
    if (!IsFocusWithinListOrMenu())
        m_List->clearSelection();
}

void ListBoxSelectionFocusGuard::Item_OnPropertyChanged(QObject *item, const QString &propertyName)
{
    if (propertyName != Contracts::ISelectableItem::IsSelectedProperty)
        return;
    // A metric the plane gate holds back changes its tick by itself.
    if (const auto *metric = qobject_cast<ViewModels::SelectableEphemerisMetric *>(item);
        metric && !metric->IsAvailable())
        return;
    if (!m_PendingItem) {
        // Only while the user works in the list: a tick changed from outside moves nothing.
        if (!IsFocusWithinListOrMenu() && !m_GestureWindow && !m_MenuOpen)
            return;
        auto *model = qobject_cast<SelectionRowsModel *>(m_List->model());
        if (!model || model->RowOf(item) < 0)
            return;
        m_PendingItem = item;
    }
    // 50 ms after the last change; the first pending item stays pending.
    RestartFocusRestoreTimer();
}

void ListBoxSelectionFocusGuard::RestartFocusRestoreTimer()
{
    if (m_FocusRestore)
        m_FocusRestore->request_stop();
    m_FocusRestore.emplace();
    Platform::Async::FireAndForget(WaitForFocusRestore(m_Clock, m_FocusRestore->get_token()));
}

QCoro::Task<void>
ListBoxSelectionFocusGuard::WaitForFocusRestore(std::shared_ptr<Platform::IClock> clock,
                                                std::stop_token token)
{
    try {
        co_await clock->Delay(FocusRestoreDelay, token);
    } catch (const Platform::OperationCanceledError &) {
        co_return;
    }
    // A stopped wait may belong to a guard that is gone: touch nothing then.
    if (!token.stop_requested())
        FocusRestoreTimer_OnTick();
}

void ListBoxSelectionFocusGuard::FocusRestoreTimer_OnTick()
{
    m_FocusRestore.reset();
    if (m_PendingItem && !IsFocusWithinListOrMenu()) {
        auto *model = qobject_cast<SelectionRowsModel *>(m_List->model());
        const int row = model ? model->RowOf(m_PendingItem) : -1;
        if (row >= 0 && m_List->isVisible()) {
            m_List->selectionModel()->setCurrentIndex(model->index(row),
                                                      QItemSelectionModel::NoUpdate);
            m_List->setFocus(Qt::OtherFocusReason);
        }
    }
    // Whether or not focus came back.
    m_PendingItem = nullptr;
    ResolveDeferredHighlightClear();
}

SelectionListBox::SelectionListBox(const QString &controlName, const QString &clipName,
                                   const QString &listName, const QString &menuName,
                                   const QString &itemNoun, QWidget *parent)
    : QWidget(parent)
    , m_List(new QListView)
    , m_Model(new SelectionRowsModel(this))
    , m_Menu(new QMenu(this))
{
    setObjectName(controlName);
    auto *clip = new Core::SideListFrame(QString(), m_List, this);
    clip->setObjectName(clipName);
    clip->setProperty("automationId", clipName);
    m_Header = clip->Header();
    m_List->setObjectName(listName);
    m_List->setProperty("automationId", listName);
    StyleClasses::Add(m_List, Core::Styles::ItemViewStyles::ListClass);
    m_List->setModel(m_Model);
    m_List->setSelectionMode(QAbstractItemView::MultiSelection);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->setContextMenuPolicy(Qt::CustomContextMenu);
    m_List->setUniformItemSizes(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clip);

    m_Menu->setObjectName(menuName);
    m_Menu->setProperty("automationId", menuName);
    StyleClasses::Add(m_Menu, Core::Styles::MenuItemStyles::ContextClass);
    const auto addItem = [this, &itemNoun](const char *verb, const QString &text) {
        QAction *action = m_Menu->addAction(text);
        const QString name = QString::fromLatin1(verb) + itemNoun + QStringLiteral("MenuItem");
        action->setObjectName(name);
        action->setProperty("automationId", name);
        return action;
    };
    m_Select = addItem("Select", QStringLiteral("Select"));
    m_Deselect = addItem("Deselect", QStringLiteral("Deselect"));
    m_ClearAll = addItem("ClearAll", QStringLiteral("Clear All"));
    const auto run = [](Platform::ICommand *command, const QVariant &parameter) {
        if (command && command->CanExecute(parameter))
            command->Execute(parameter);
    };
    connect(m_Select, &QAction::triggered, this, [this, run] {
        run(m_SelectCmd,
            ViewModels::SelectableItemsCommandManager::ToCommandParameter(HighlightedRows()));
    });
    connect(m_Deselect, &QAction::triggered, this, [this, run] {
        run(m_DeselectCmd,
            ViewModels::SelectableItemsCommandManager::ToCommandParameter(HighlightedRows()));
    });
    connect(m_ClearAll, &QAction::triggered, this, [this, run] {
        run(m_ClearAllCmd,
            ViewModels::SelectableItemsCommandManager::ToCommandParameter(SourceItems()));
    });
    // Once the menu has gone, no row stays highlighted.
    connect(m_Menu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { m_List->clearSelection(); }); });
    connect(m_List, &QWidget::customContextMenuRequested, this,
            &SelectionListBox::OnRowsContextRequested);
    m_Guard = new ListBoxSelectionFocusGuard(m_List, m_Menu, [this] { return IsLocked(); });
}

void SelectionListBox::HookItemsSource(Platform::ObservableListBase *source,
                                       ListBoxSelectionFocusGuard::ItemAt itemAt)
{
    m_Guard->HookItemsSource(source, std::move(itemAt));
}

QString SelectionListBox::Header() const
{
    return m_Header->text();
}

void SelectionListBox::SetHeader(const QString &header)
{
    m_Header->setText(header);
}

void SelectionListBox::SetIsLocked(bool locked)
{
    m_Model->SetIsLocked(locked);
    m_Menu->setEnabled(!locked);
}

QList<QObject *> SelectionListBox::HighlightedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_List->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QList<QObject *> objects;
    for (int row : rows)
        if (QObject *object = m_Model->RowAt(row);
            object && !qobject_cast<SelectableBodyGroup *>(object))
            objects << object;
    return objects;
}

void SelectionListBox::SetSelectCmd(Platform::ICommand *command)
{
    m_SelectCmd = command;
}

void SelectionListBox::SetDeselectCmd(Platform::ICommand *command)
{
    m_DeselectCmd = command;
}

void SelectionListBox::SetClearAllCmd(Platform::ICommand *command)
{
    m_ClearAllCmd = command;
}

void SelectionListBox::UpdateMenu()
{
    const QVariant highlighted
        = ViewModels::SelectableItemsCommandManager::ToCommandParameter(HighlightedRows());
    m_Select->setEnabled(m_SelectCmd && m_SelectCmd->CanExecute(highlighted));
    m_Deselect->setEnabled(m_DeselectCmd && m_DeselectCmd->CanExecute(highlighted));
    m_ClearAll->setEnabled(
        m_ClearAllCmd
        && m_ClearAllCmd->CanExecute(
            ViewModels::SelectableItemsCommandManager::ToCommandParameter(SourceItems())));
}

void SelectionListBox::OnRowsContextRequested(const QPoint &at)
{
    const QModelIndex index = m_List->indexAt(at);
    if (!index.isValid() || index.data(SelectionRowsModel::IsHeaderRole).toBool())
        return;
    UpdateMenu();
    m_Menu->popup(m_List->viewport()->mapToGlobal(at));
}

SelectableRowsMirror::SelectableRowsMirror(QObject *parent)
    : QObject(parent)
{ }

void SelectableRowsMirror::Bind(Platform::ObservableListBase *source, ItemAt itemAt)
{
    if (m_Source)
        disconnect(m_Source, nullptr, this, nullptr);
    m_Source = source;
    m_ItemAt = std::move(itemAt);
    if (source)
        connect(source, &Platform::ObservableListBase::Changed, this, [this] {
            if (!MatchesSnapshot())
                Rebuild();
        });
    Rebuild();
}

bool SelectableRowsMirror::MatchesSnapshot() const
{
    if (!m_Source)
        return m_Snapshot.empty();
    if (m_Source->Count() != int(m_Snapshot.size()))
        return false;
    for (int i = 0; i < m_Source->Count(); ++i)
        if (m_ItemAt(i) != m_Snapshot[std::size_t(i)])
            return false;
    return true;
}

void SelectableRowsMirror::Rebuild()
{
    m_Snapshot.clear();
    if (m_Source)
        for (int i = 0; i < m_Source->Count(); ++i)
            m_Snapshot.push_back(m_ItemAt(i));
    emit RowsRebuilt();
}

} // namespace Qv::Controls::SwissEph::Views
