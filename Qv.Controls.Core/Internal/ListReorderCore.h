#pragma once

#include <Qv.Platform/Logger.h>

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QListView;
class QMimeData;
class QModelIndex;
class QMouseEvent;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Internal {

// The non-template core of ListBoxDragReorder: the pointer gesture, the ghost and the drop. The
// items are the objects the list's model gives under ItemRole; `isItem` tells the typed front
// which of them count.
class DragReorderCore final : public QObject
{
    Q_OBJECT

public:
    using IsItem = std::function<bool(QObject *)>;
    using GhostContent = std::function<QWidget *(QObject *item)>;
    using Move = std::function<void(int from, int to)>;
    // Runs the platform's drag of the data and returns when it has ended.
    using DragStarter
        = std::function<Qt::DropAction(std::unique_ptr<QMimeData> data, Qt::DropActions allowed)>;

    // The pointer must move more than this far on either axis before a press becomes a drag.
    static constexpr int DragThreshold = 4;
    static constexpr double GhostOpacity = 0.55;
    static constexpr int GhostPadding = 4;
    static constexpr int GhostCornerRadius = 4;
    static inline const QString DragText = QStringLiteral("listBoxDragReorder");

    DragReorderCore(QListView *list, QWidget *canvas, double ghostWidth, GhostContent ghostContent,
                    Move move, DragStarter starter, IsItem isItem);

    Qv::Platform::Logger Logger;

    // How the drag runs; none: the platform's drag and drop. Tests deliver the drop through it.
    void SetDragStarter(DragStarter starter);

    // Ends a drop on the target (nullptr: empty space in the list).
    void CompleteDrop(QObject *target);
    // The ghost's background: the theme's DragGhostBackgroundColor, or none.
    QColor GhostBackground() const;

    QObject *PendingItem() const { return m_PendingItem; }
    QObject *DraggedItem() const { return m_DraggedItem; }
    QWidget *Ghost() const { return m_Ghost; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *ItemAt(const QPoint &viewportPos) const;
    int IndexOf(QObject *item) const;
    void OnPressed(QMouseEvent *event);
    // True when the move began a drag (which has ended by the time this returns).
    bool OnMoved(QMouseEvent *event);
    void StartDrag(const QPoint &globalPos);
    void PlaceGhost(const QPoint &globalPos);

    QPointer<QListView> m_List;
    QPointer<QWidget> m_Canvas;
    double m_GhostWidth;
    GhostContent m_GhostContent;
    Move m_Move;
    DragStarter m_Starter;
    IsItem m_IsItem;
    QPointer<QObject> m_PendingItem;
    QPoint m_PressPosition;
    double m_GrabOffset = 0;
    QPointer<QWidget> m_Ghost;
    QPointer<QObject> m_DraggedItem;
    bool m_SawFirstDragOver = false;
};

// The non-template core of ListBoxKeyboardReorder: Alt+Up and Alt+Down.
class KeyboardReorderCore final : public QObject
{
    Q_OBJECT

public:
    using IsItem = DragReorderCore::IsItem;
    using Move = DragReorderCore::Move;

    KeyboardReorderCore(QListView *list, Move move, IsItem isItem);

    // Moves the selected item by the offset (-1 or +1); true when it moved.
    bool MoveSelectedItem(int offset);
    // The selected item and where it would go; false when it cannot move so.
    bool TryResolveMove(int offset, QObject *&item, int &from, int &to) const;
    // Gives the moved item's row the focus again once the list has taken the move.
    void RestoreFocus(QObject *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int IndexOf(QObject *item) const;

    QPointer<QListView> m_List;
    Move m_Move;
    IsItem m_IsItem;
};

} // namespace Qv::Controls::Core::Internal
