#pragma once

#include "FieldFramePainter.h"

#include <QString>

namespace Qv::Controls::Core::Styles {

// The looks of calendars and of the calendar date picker: the calendar everywhere (the global
// look), the calendar inside a date picker's pop-up (cells on a ruled background), and the
// picker's field frame and drop-down chevron.
class CalendarDatePickerStyles final
{
public:
    static inline const QString PickerStyleClass = QStringLiteral("regularCalendarDatePicker");

    enum class CalendarLook { Global, InPicker };

    // A day, month or year cell: fill, outline and text colour keys (empty: transparent) and
    // whether the text is semi-bold.
    struct CellLook
    {
        QString Fill;
        QString Stroke;
        QString Text;
        bool SemiBold = false;

        bool operator==(const CellLook &) const = default;
    };
    struct CellState
    {
        bool PointerOver = false;
        bool Selected = false;
        // A day outside the shown month, a year outside the shown decade.
        bool Inactive = false;
        bool Today = false;
    };
    // Selection wins over pointer-over.
    static CellLook ResolveCell(CalendarLook look, CellState state);

    // The header's previous and next buttons and its zoom-out button.
    struct ButtonLook
    {
        QString Fill;
        double CornerRadius = 0;
        double Scale = 1;

        bool operator==(const ButtonLook &) const = default;
    };
    static ButtonLook ResolveNavigationButton(CalendarLook look, bool pointerOver, bool pressed);
    static ButtonLook ResolveHeaderButton(bool pointerOver, bool pressed);
    static constexpr int NavigationPressMs = 75;

    // The calendar's own frame and the ruled background behind the cells (empty: none).
    struct SurfaceLook
    {
        QString Background;
        QString Border;
        QString CellGround;
    };
    static SurfaceLook Surface(CalendarLook look);
    static constexpr double CornerRadius = 3;

    // The regular picker's frame: hover, pressed, focus within (its text box), disabled, and the
    // error stroke over all of them.
    static const FieldFramePainter::Table &PickerField();
    // The drop-down chevron turns from pointing down to up while the pop-up is open.
    static constexpr int ChevronTurnMs = 150;
    static constexpr double ChevronOpacity = 0.85;
    static constexpr double DisabledButtonOpacity = 0.7;
};

} // namespace Qv::Controls::Core::Styles
