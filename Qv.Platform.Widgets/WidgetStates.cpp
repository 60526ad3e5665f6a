#include "WidgetStates.h"

#include "StyleClasses.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace Qv::Platform::Widgets {

namespace {

// Notes which kind of device spoke last, for the focus-visible state.
class InputModalityFilter final : public QObject
{
public:
    bool LastWasKeyboard = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            LastWasKeyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            LastWasKeyboard = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

InputModalityFilter *Modality()
{
    static InputModalityFilter *s_Filter = [] {
        auto *filter = new InputModalityFilter;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            filter->setParent(app);
            app->installEventFilter(filter);
        }
        return filter;
    }();
    return s_Filter;
}

bool Contains(const QWidget *outer, const QWidget *inner)
{
    return inner && (inner == outer || outer->isAncestorOf(inner));
}

} // namespace

bool WidgetStates::Get(const QWidget *widget, const char *state)
{
    return widget->property(state).toBool();
}

void WidgetStates::Set(QWidget *widget, const char *state, bool on)
{
    if (Get(widget, state) == on)
        return;
    widget->setProperty(state, on);
    StyleClasses::Repolish(widget);
}

void WidgetStates::TrackFocusWithin(QWidget *widget)
{
    Set(widget, FocusWithin, Contains(widget, QApplication::focusWidget()));
    QObject::connect(qApp, &QApplication::focusChanged, widget, [widget](QWidget *, QWidget *now) {
        Set(widget, FocusWithin, Contains(widget, now));
    });
}

void WidgetStates::TrackFocusVisible(QWidget *widget)
{
    Modality();
    QObject::connect(qApp, &QApplication::focusChanged, widget, [widget](QWidget *, QWidget *now) {
        Set(widget, FocusVisible, now == widget && LastInputWasKeyboard());
    });
}

bool WidgetStates::ShowsFocus(const QWidget *widget)
{
    return widget->hasFocus() || Get(widget, ForcedFocus);
}

bool WidgetStates::LastInputWasKeyboard()
{
    return Modality()->LastWasKeyboard;
}

void WidgetStates::GiveKeyboardFocus(QWidget *widget)
{
    Modality()->LastWasKeyboard = true;
    widget->setFocus(Qt::TabFocusReason);
}

} // namespace Qv::Platform::Widgets
