/*
 * Reorders a list's rows by pointer or keyboard and leaves the actual change to the caller's move
 * function. DragReorderCore filters the viewport's events: a press marks an item as pending, and a
 * move past the threshold starts the drag. The starter returns only when the drag is over, and
 * meanwhile drag events come back through the same filter to place the ghost and complete the
 * drop. KeyboardReorderCore filters the list's own events, works out the target row and restores
 * the focus afterwards. Both look rows up by item object when they need them, since indexes change
 * with each move.
 */
#include "ListReorderCore.h"

#include "../ItemRole.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace Qv::Controls::Core::Internal {

namespace {

// The translucent copy of the dragged item that follows the pointer.
class DragGhost final : public QWidget
{
public:
    DragGhost(QWidget *canvas, QWidget *content, double width, QColor background)
        : QWidget(canvas)
        , m_Background(background)
    {
        setObjectName(QStringLiteral("DragGhost"));
        // The ghost lies under the pointer and would otherwise take the mouse events meant for the
        // widgets below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *layout = new QVBoxLayout(this);
        const int padding = DragReorderCore::GhostPadding;
        layout->setContentsMargins(padding, padding, padding, padding);
        // The layout makes the content a child of the ghost, so it is deleted with it.
        layout->addWidget(content);
        setFixedWidth(int(width));
        auto *opacity = new QGraphicsOpacityEffect(this);
        opacity->setOpacity(DragReorderCore::GhostOpacity);
        setGraphicsEffect(opacity);
        // With the width fixed, the height follows from the content; PlaceGhost needs it to centre
        // the ghost.
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_Background.isValid())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_Background);
        painter.drawRoundedRect(QRectF(rect()), DragReorderCore::GhostCornerRadius,
                                DragReorderCore::GhostCornerRadius);
    }

private:
    QColor m_Background;
};

QObject *ObjectOf(const QModelIndex &index)
{
    return index.isValid() ? index.data(ItemRole).value<QObject *>() : nullptr;
}

// Scans the first column under the list's root and gives the first match, or -1 for a missing
// model, a null item or an item that is no longer in the list.
int RowOf(const QListView *list, QObject *item)
{
    const QAbstractItemModel *model = list ? list->model() : nullptr;
    if (!model || !item)
        return -1;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
        if (ObjectOf(model->index(row, 0, list->rootIndex())) == item)
            return row;
    return -1;
}

} // namespace

DragReorderCore::DragReorderCore(QListView *list, QWidget *canvas, double ghostWidth,
                                 GhostContent ghostContent, Move move, DragStarter starter,
                                 IsItem isItem)
    : QObject(list)
    , m_List(list)
    , m_Canvas(canvas)
    , m_GhostWidth(ghostWidth)
    , m_GhostContent(std::move(ghostContent))
    , m_Move(std::move(move))
    , m_IsItem(std::move(isItem))
{
    SetDragStarter(std::move(starter));
    // An item view gets its mouse and drag events through its viewport, so a filter on the list
    // itself would miss them.
    list->viewport()->installEventFilter(this);
}

void DragReorderCore::SetDragStarter(DragStarter starter)
{
    m_Starter = std::move(starter);
    if (m_Starter)
        return;
    // The list is captured as a QPointer, so a call after it has gone ends as an ignored drag.
    m_Starter = [list = m_List](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
        if (!list)
            return Qt::IgnoreAction;
        auto *drag = new QDrag(list);
        drag->setMimeData(data.release());
        return drag->exec(allowed);
    };
}

QObject *DragReorderCore::ItemAt(const QPoint &viewportPos) const
{
    QObject *item = ObjectOf(m_List->indexAt(viewportPos));
    return item && m_IsItem(item) ? item : nullptr;
}

int DragReorderCore::IndexOf(QObject *item) const
{
    return RowOf(m_List, item);
}

bool DragReorderCore::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_List || watched != m_List->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press still goes on to the list, so a plain click selects as usual.
        OnPressed(static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::MouseMove:
        // The move that began a drag is spent once the drag has ended: left to the list, it
        // would select the row now under the old press point, another item after a drop.
        return OnMoved(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        // Released before the threshold, the press was only a click, and later moves must not
        // start a drag.
        m_PendingItem = nullptr;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only this list's own drag is taken; text or files from elsewhere are refused.
        auto *over = static_cast<QDragMoveEvent *>(event);
        if (m_DraggedItem) {
            over->setDropAction(Qt::MoveAction);
            over->accept();
        } else {
            over->ignore();
        }
        if (event->type() == QEvent::DragMove && m_Ghost) {
            // The first DragMove leaves the ghost where StartDrag put it; from the second on it
            // follows the pointer.
            if (!m_SawFirstDragOver)
                m_SawFirstDragOver = true;
            else
                PlaceGhost(m_List->viewport()->mapToGlobal(over->position().toPoint()));
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (m_DraggedItem) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        }
        // Empty space and rows that m_IsItem refuses both give a null target. The event ends here,
        // so the view's own drop handling does not run as well.
        CompleteDrop(ItemAt(drop->position().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

void DragReorderCore::OnPressed(QMouseEvent *event)
{
    m_PendingItem = nullptr;
    if (!m_List->window() || event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = m_List->indexAt(event->position().toPoint());
    QObject *item = ItemAt(event->position().toPoint());
    if (!item)
        return;
    m_PendingItem = item;
    m_PressPosition = event->globalPosition().toPoint();
    // The distance from the row's left edge to the press, which PlaceGhost keeps between the
    // ghost's left edge and the pointer.
    m_GrabOffset = event->position().x() - m_List->visualRect(index).left();
}

bool DragReorderCore::OnMoved(QMouseEvent *event)
{
    if (!m_PendingItem)
        return false;
    const QPoint position = event->globalPosition().toPoint();
    // Each axis is judged alone: 4 pixels across and 4 down is still a click, 5 on either axis is
    // a drag.
    if (std::abs(position.x() - m_PressPosition.x()) <= DragThreshold
        && std::abs(position.y() - m_PressPosition.y()) <= DragThreshold)
        return false;
    StartDrag(position);
    return true;
}

void DragReorderCore::StartDrag(const QPoint &globalPos)
{
    m_SawFirstDragOver = false;
    QObject *item = m_PendingItem;
    // Cleared before the drag runs, because the release that ends it may not reach the viewport,
    // and an item left pending would start another drag on the next move.
    m_PendingItem = nullptr;
    if (m_Canvas && m_GhostContent) {
        if (QWidget *content = m_GhostContent(item)) {
            m_Ghost = new DragGhost(m_Canvas, content, m_GhostWidth, GhostBackground());
            PlaceGhost(globalPos);
            m_Ghost->show();
            m_Ghost->raise();
        }
    }
    // Set before the starter runs, since the event filter accepts drag events only while there is
    // a dragged item.
    m_DraggedItem = item;
    auto data = std::make_unique<QMimeData>();
    data->setText(DragText);
    // A failed drag is logged and goes no further, so the ghost and the dragged item are cleared
    // below in either case.
    try {
        m_Starter(std::move(data), Qt::MoveAction);
    } catch (const std::exception &) {
        Logger.LogError(QStringLiteral("List reorder drag-and-drop failed"),
                        std::current_exception());
    } catch (...) {
        Logger.LogError(QStringLiteral("List reorder drag-and-drop failed"),
                        std::current_exception());
    }
    // The pointer is null when no ghost was made or the canvas has already deleted it, and the
    // delete then does nothing.
    delete m_Ghost;
    m_DraggedItem = nullptr;
}

void DragReorderCore::PlaceGhost(const QPoint &globalPos)
{
    if (!m_Ghost || !m_Canvas)
        return;
    const QPoint at = m_Canvas->mapFromGlobal(globalPos);
    // With the pointer at (130, 200) on the canvas, a grab offset of 30 and a height of 40, the
    // ghost goes to (100, 180).
    m_Ghost->move(int(at.x() - m_GrabOffset), at.y() - m_Ghost->height() / 2);
}

void DragReorderCore::CompleteDrop(QObject *target)
{
    if (!m_DraggedItem || !m_List || !m_List->model())
        return;
    const int from = IndexOf(m_DraggedItem);
    // Both rows are counted before the move. In a list of five, row 1 dropped on empty space gives
    // from 1 and to 4. An item that left the model during the drag gives -1, and nothing moves.
    const int to = target ? IndexOf(target) : m_List->model()->rowCount(m_List->rootIndex()) - 1;
    if (from >= 0 && to >= 0 && from != to)
        m_Move(from, to);
}

QColor DragReorderCore::GhostBackground() const
{
    const auto &registry = Qv::Platform::Widgets::ThemeRegistry::Current();
    const auto color
        = registry.FindColor(QStringLiteral("DragGhostBackgroundColor"), registry.Variant());
    // An invalid colour stands for no background, and DragGhost then paints none.
    return color ? *color : QColor();
}

KeyboardReorderCore::KeyboardReorderCore(QListView *list, Move move, IsItem isItem)
    : QObject(list)
    , m_List(list)
    , m_Move(std::move(move))
    , m_IsItem(std::move(isItem))
{
    // Key presses go to the list, which holds the focus, not to its viewport.
    list->installEventFilter(this);
}

int KeyboardReorderCore::IndexOf(QObject *item) const
{
    return RowOf(m_List, item);
}

bool KeyboardReorderCore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_List || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Arrow keys can carry the keypad modifier, as they do on macOS, so it is masked out. Any
    // further modifier, such as Shift, leaves the key to the list.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
        return false;
    // Taken even when nothing can move, so the list does not move its selection instead.
    MoveSelectedItem(key->key() == Qt::Key_Up ? -1 : 1);
    return true;
}

bool KeyboardReorderCore::MoveSelectedItem(int offset)
{
    QObject *item = nullptr;
    int from = -1;
    int to = -1;
    if (!TryResolveMove(offset, item, from, to))
        return false;
    m_Move(from, to);
    RestoreFocus(item);
    return true;
}

bool KeyboardReorderCore::TryResolveMove(int offset, QObject *&item, int &from, int &to) const
{
    item = nullptr;
    from = -1;
    to = -1;
    if (offset == 0 || !m_List || !m_List->model() || !m_List->selectionModel())
        return false;
    const QModelIndexList selected = m_List->selectionModel()->selectedIndexes();
    const QModelIndex current = m_List->currentIndex();
    // The current row counts only if it is selected; otherwise the first selected index stands in
    // for it.
    const QModelIndex chosen
        = selected.contains(current) ? current : (selected.isEmpty() ? QModelIndex() : selected[0]);
    QObject *candidate = ObjectOf(chosen);
    if (!candidate || !m_IsItem(candidate))
        return false;
    const int index = IndexOf(candidate);
    const int target = index + offset;
    // Nothing wraps around: in three rows, row 0 with -1 gives -1 and row 2 with +1 gives 3, and
    // both are refused.
    if (index < 0 || target < 0 || target >= m_List->model()->rowCount(m_List->rootIndex()))
        return false;
    // Written only after every check has passed, so a refused move leaves the outputs at null and
    // -1.
    item = candidate;
    from = index;
    to = target;
    return true;
}

void KeyboardReorderCore::RestoreFocus(QObject *item)
{
    // Waits until control is back in the event loop. With this object as context the call is
    // dropped if the core is destroyed first, and the QPointer tells whether the item still
    // exists.
    QTimer::singleShot(0, this, [this, target = QPointer<QObject>(item)] {
        if (!m_List || !target)
            return;
        // Looked up again, since the item's row may differ from the one asked for by the time this
        // runs.
        const int row = IndexOf(target);
        if (row < 0)
            return;
        // A row was found, so the list is known to have a model here.
        const QModelIndex index = m_List->model()->index(row, 0, m_List->rootIndex());
        m_List->scrollTo(index);
        if (m_List->isVisible()) {
            // NoUpdate moves the current index without touching the selection.
            m_List->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            m_List->setFocus(Qt::OtherFocusReason);
        }
    });
}

} // namespace Qv::Controls::Core::Internal
