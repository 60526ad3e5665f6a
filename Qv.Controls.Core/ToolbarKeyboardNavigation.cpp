#include "ToolbarKeyboardNavigation.h"

#include "TabControlBehavior.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace Qv::Controls::Core {

namespace {

// The policy a widget was given by its author, before the toolbar's roving rule or the
// pointer-press rule changed it.
const char *const OriginalPolicyProperty = "qvOriginalFocusPolicy";
const char *const KeepsFocusProperty = "qvKeepsFocusOnPointerPress";
const char *const NavigatorName = "qv_toolbarNavigator";

Qt::FocusPolicy OriginalPolicy(QWidget *widget)
{
    const QVariant stored = widget->property(OriginalPolicyProperty);
    if (stored.isValid())
        return Qt::FocusPolicy(stored.toInt());
    widget->setProperty(OriginalPolicyProperty, int(widget->focusPolicy()));
    return widget->focusPolicy();
}

// The widget's policy from its original one, whether Tab may stop at it, and whether a click
// may focus it.
void ApplyPolicy(QWidget *widget, bool tabStop)
{
    const Qt::FocusPolicy original = OriginalPolicy(widget);
    int policy = original & ~(Qt::TabFocus | Qt::ClickFocus);
    if (tabStop)
        policy |= original & Qt::TabFocus;
    if (!widget->property(KeepsFocusProperty).toBool())
        policy |= original & Qt::ClickFocus;
    widget->setFocusPolicy(Qt::FocusPolicy(policy));
}

// One toolbar's roving stop: exactly one item is a Tab stop, the one used last.
class ToolbarNavigator final : public QObject
{
public:
    explicit ToolbarNavigator(QWidget *panel)
        : QObject(panel)
        , m_Panel(panel)
    {
        setObjectName(QString::fromLatin1(NavigatorName));
        panel->installEventFilter(this);
        for (QWidget *item : Items())
            Watch(item);
        Refresh();
    }

    ~ToolbarNavigator() override
    {
        if (!m_Panel)
            return;
        for (QWidget *item : Items()) {
            item->removeEventFilter(this);
            ApplyPolicy(item, true);
        }
    }

    // The remembered item, or else the first that can take the focus.
    QWidget *Stop() const
    {
        const QList<QWidget *> items = Items();
        if (m_Remembered && items.contains(m_Remembered))
            return m_Remembered;
        for (QWidget *item : items)
            if (CanTakeFocus(item))
                return item;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_Panel) {
            if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (event->type() == QEvent::ChildAdded && child->isWidgetType())
                    Watch(static_cast<QWidget *>(child));
                Refresh();
            }
            return false;
        }
        auto *item = qobject_cast<QWidget *>(watched);
        if (!item || item->parentWidget() != m_Panel)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            m_Remembered = item;
            Refresh();
            break;
        case QEvent::EnabledChange:
        case QEvent::Show:
        case QEvent::Hide:
            if (item == m_Remembered && !CanTakeFocus(item))
                m_Remembered = nullptr;
            Refresh();
            break;
        case QEvent::KeyPress:
            return MoveFocus(item, static_cast<QKeyEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    QList<QWidget *> Items() const
    {
        QList<QWidget *> items;
        if (QLayout *layout = m_Panel->layout()) {
            for (int i = 0; i < layout->count(); ++i)
                if (QWidget *widget = layout->itemAt(i)->widget())
                    items << widget;
        }
        for (QObject *child : m_Panel->children())
            if (auto *widget = qobject_cast<QWidget *>(child);
                widget && !widget->isWindow() && !items.contains(widget))
                items << widget;
        return items;
    }

    static bool CanTakeFocus(QWidget *item)
    {
        return (OriginalPolicy(item) & Qt::TabFocus) && item->isEnabled()
               && item->isVisibleTo(item->parentWidget());
    }

    void Watch(QWidget *item)
    {
        OriginalPolicy(item);
        item->installEventFilter(this);
    }

    // The remembered item, or else the first that can take the focus, is the toolbar's stop.
    void Refresh()
    {
        if (m_Remembered && !Items().contains(m_Remembered))
            m_Remembered = nullptr;
        QWidget *stop = Stop();
        for (QWidget *item : Items())
            ApplyPolicy(item, item == stop);
    }

    // Left and Right without modifiers walk the items. Every other arrow is taken and does
    // nothing: a Qt button would move the focus on to the next widget with it, out of the
    // toolbar.
    bool MoveFocus(QWidget *item, const QKeyEvent *event)
    {
        const int key = event->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key == Qt::Key_Up
            || key == Qt::Key_Down)
            return true;
        const int step = key == Qt::Key_Left ? -1 : 1;
        const QList<QWidget *> items = Items();
        for (int i = int(items.indexOf(item)) + step; i >= 0 && i < items.size(); i += step) {
            if (CanTakeFocus(items[i])) {
                items[i]->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        return true;
    }

    QPointer<QWidget> m_Panel;
    QPointer<QWidget> m_Remembered;
};

ToolbarNavigator *NavigatorOf(const QWidget *panel)
{
    return panel ? panel->findChild<ToolbarNavigator *>(QString::fromLatin1(NavigatorName),
                                                        Qt::FindDirectChildrenOnly)
                 : nullptr;
}

} // namespace

bool ToolbarKeyboardNavigation::IsToolbar(const QWidget *panel)
{
    return NavigatorOf(panel) != nullptr;
}

void ToolbarKeyboardNavigation::SetIsToolbar(QWidget *panel, bool isToolbar)
{
    if (!panel || isToolbar == IsToolbar(panel))
        return;
    panel->setProperty(TabControlBehavior::FocusGroupProperty, isToolbar);
    if (isToolbar)
        new ToolbarNavigator(panel);
    else
        delete NavigatorOf(panel);
}

bool ToolbarKeyboardNavigation::KeepsFocusOnPointerPress(const QWidget *widget)
{
    return widget && widget->property(KeepsFocusProperty).toBool();
}

void ToolbarKeyboardNavigation::SetKeepsFocusOnPointerPress(QWidget *widget, bool keepsFocus)
{
    if (!widget || keepsFocus == KeepsFocusOnPointerPress(widget))
        return;
    OriginalPolicy(widget);
    widget->setProperty(KeepsFocusProperty, keepsFocus);
    // Whether Tab stops at it stays as it is (a toolbar's roving rule may have decided it).
    ApplyPolicy(widget, widget->focusPolicy() & Qt::TabFocus);
}

} // namespace Qv::Controls::Core
