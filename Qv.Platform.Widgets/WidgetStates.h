#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Boolean states that Qt has no pseudo-class for, kept as dynamic properties of the widget:
// painters read them, and style sheets may select them ([dropDownOpen="true"]) because every
// change repolishes the widget.
class WidgetStates final
{
public:
    // Keyboard focus on a widget whose focus came from the keyboard.
    static constexpr const char *FocusVisible = "focusVisible";
    // Focus on the widget or any widget inside it.
    static constexpr const char *FocusWithin = "focusWithin";
    // The widget's drop-down (a calendar, a time list, a menu) is open.
    static constexpr const char *DropDownOpen = "dropDownOpen";
    // The flyout or menu the widget opens is shown.
    static constexpr const char *FlyoutOpen = "flyoutOpen";
    // The widget holds an invalid value.
    static constexpr const char *Error = "error";
    // Shows the widget's focus look without keyboard focus, so that a page can show several
    // focused looks side by side (only one widget can hold the focus).
    static constexpr const char *ForcedFocus = "forcedFocus";

    // Whether the widget shows its focus look: it has the focus, or the look is forced.
    static bool ShowsFocus(const QWidget *widget);

    static bool Get(const QWidget *widget, const char *state);
    // Sets the state; a change repolishes and repaints the widget.
    static void Set(QWidget *widget, const char *state, bool on);

    // Keeps FocusWithin of the widget up to date from the application's focus changes.
    static void TrackFocusWithin(QWidget *widget);
    // Keeps FocusVisible of the widget up to date: on while it has focus that came from a key.
    static void TrackFocusVisible(QWidget *widget);

    // Whether the last input event of the program came from the keyboard (rather than a pointer).
    static bool LastInputWasKeyboard();
    // Gives the widget the focus as Tab would: its focus look shows, whichever device spoke
    // last, until a pointer is next pressed. For focus the program moves on the user's behalf.
    static void GiveKeyboardFocus(QWidget *widget);
};

} // namespace Qv::Platform::Widgets
