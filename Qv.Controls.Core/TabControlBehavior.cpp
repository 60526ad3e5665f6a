#include "TabControlBehavior.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace Qv::Controls::Core {

namespace {

bool s_Initialized = false;

bool IsFocusableTabStop(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// The first widget of the page that Tab would stop at, in the window's focus order.
QWidget *FirstTabStop(QWidget *page)
{
    QWidget *candidate = page->nextInFocusChain();
    for (int guard = 0; candidate && candidate != page && guard < 10000;
         candidate = candidate->nextInFocusChain(), ++guard) {
        if (page->isAncestorOf(candidate) && IsFocusableTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

// The outermost group below the page that holds the stop, or the stop itself.
const QWidget *StopOrItsGroup(const QWidget *page, const QWidget *stop)
{
    const QWidget *group = stop;
    for (const QWidget *up = stop->parentWidget(); up && up != page; up = up->parentWidget()) {
        if (up->property(TabControlBehavior::FocusGroupProperty).toBool())
            group = up;
    }
    return group;
}

bool IsShiftTab(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backtab
           || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
}

class ShiftTabRule final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!IsShiftTab(key))
            return false;
        auto *source = static_cast<QWidget *>(watched);
        // The innermost tab widget whose selected page holds the source.
        for (QWidget *up = source->parentWidget(); up; up = up->parentWidget()) {
            auto *tabs = qobject_cast<QTabWidget *>(up);
            if (!tabs)
                continue;
            if (source == tabs->tabBar() || tabs->tabBar()->isAncestorOf(source))
                return false;
            QWidget *page = tabs->currentWidget();
            if (!page || !page->isAncestorOf(source))
                continue;
            QWidget *first = FirstTabStop(page);
            if (!first)
                return false;
            const QWidget *group = StopOrItsGroup(page, first);
            if (source != group && !group->isAncestorOf(source))
                return false;
            if (tabs->currentIndex() < 0)
                return false;
            tabs->tabBar()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }
};

} // namespace

void TabControlBehavior::Initialize()
{
    if (s_Initialized)
        return;
    s_Initialized = true;
    auto *rule = new ShiftTabRule;
    rule->setParent(qApp);
    qApp->installEventFilter(rule);
}

bool TabControlBehavior::IsInitialized()
{
    return s_Initialized;
}

} // namespace Qv::Controls::Core
