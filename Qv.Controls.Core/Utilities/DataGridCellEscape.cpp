#include "DataGridCellEscape.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace Qv::Controls::Core::Utilities {

namespace {

// Editors are children of a grid's viewport: the watcher follows the children that arrive there
// and, on Escape in one of them, has the grid's delegate write the stored value back.
class EscapeWatcher final : public QObject
{
public:
    static EscapeWatcher *Instance()
    {
        static EscapeWatcher *s_Watcher = [] {
            auto *watcher = new EscapeWatcher;
            watcher->setParent(QCoreApplication::instance());
            return watcher;
        }();
        return s_Watcher;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                WatchEditor(child);
        } else if (event->type() == QEvent::KeyPress
                   && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            RestoreStoredValue(watched);
        }
        return false;
    }

private:
    void WatchEditor(QObject *editor)
    {
        editor->installEventFilter(this);
        for (QLineEdit *inner : editor->findChildren<QLineEdit *>())
            inner->installEventFilter(this);
    }

    static void RestoreStoredValue(QObject *watched)
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return;
        for (QObject *up = box->parent(); up; up = up->parent()) {
            auto *grid = qobject_cast<QAbstractItemView *>(up);
            if (!grid)
                continue;
            const QModelIndex index = grid->currentIndex();
            QWidget *editor = box;
            while (editor->parentWidget() && editor->parentWidget() != grid->viewport())
                editor = editor->parentWidget();
            if (index.isValid() && grid->itemDelegateForIndex(index))
                grid->itemDelegateForIndex(index)->setEditorData(editor, index);
            return;
        }
    }
};

} // namespace

void DataGridCellEscape::DiscardTypedTextOnEscape(QAbstractItemView *grid)
{
    if (grid)
        grid->viewport()->installEventFilter(EscapeWatcher::Instance());
}

} // namespace Qv::Controls::Core::Utilities
