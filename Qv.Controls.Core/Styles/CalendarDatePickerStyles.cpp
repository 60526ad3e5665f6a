#include "CalendarDatePickerStyles.h"

#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

constexpr double NavigationCornerRadius = 5;
constexpr double HeaderCornerRadius = 3;
constexpr double NavigationPressScale = 0.95;

} // namespace

CalendarDatePickerStyles::CellLook CalendarDatePickerStyles::ResolveCell(CalendarLook look,
                                                                         CellState state)
{
    CellLook cell;
    if (look == CalendarLook::InPicker) {
        // Cells sit on the ruled ground; days of other months are a shade apart. The text is
        // primary in every state; today is marked by weight alone.
        cell.Fill = state.Inactive ? Keys::SubtleFillColorTertiary : Keys::SubtleFillColorSecondary;
        cell.Text = Keys::TextFillColorPrimary;
        cell.SemiBold = state.Today;
        if (state.PointerOver)
            cell.Stroke = Keys::TextFillColorSecondary;
        if (state.Selected)
            cell.Stroke = Keys::SystemAccentColor;
        return cell;
    }
    // Everywhere else: cells on the calendar's own background, today filled with the accent.
    cell.Text = state.Inactive ? Keys::TextFillColorSecondary : Keys::TextFillColorPrimary;
    if (state.Today) {
        cell.Fill = Keys::SystemAccentColor;
        cell.Text = Keys::SolidBackgroundFillColorBase;
        cell.SemiBold = true;
    }
    if (state.PointerOver)
        cell.Stroke = Keys::ControlStrokeColorSecondary;
    if (state.Selected)
        cell.Stroke = Keys::SystemAccentColor;
    return cell;
}

CalendarDatePickerStyles::ButtonLook
CalendarDatePickerStyles::ResolveNavigationButton(CalendarLook look, bool pointerOver, bool pressed)
{
    if (look == CalendarLook::Global)
        return ResolveHeaderButton(pointerOver, pressed);
    ButtonLook button{{}, NavigationCornerRadius, 1};
    if (pointerOver)
        button.Fill = Keys::ControlFillColorSecondary;
    if (pressed) {
        button.Fill = Keys::ControlFillColorTertiary;
        button.Scale = NavigationPressScale;
    }
    return button;
}

CalendarDatePickerStyles::ButtonLook CalendarDatePickerStyles::ResolveHeaderButton(bool pointerOver,
                                                                                   bool pressed)
{
    ButtonLook button{{}, HeaderCornerRadius, 1};
    if (pointerOver)
        button.Fill = Keys::SubtleFillColorSecondary;
    if (pressed)
        button.Fill = Keys::SubtleFillColorTertiary;
    return button;
}

CalendarDatePickerStyles::SurfaceLook CalendarDatePickerStyles::Surface(CalendarLook look)
{
    return {Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault,
            look == CalendarLook::InPicker ? Keys::ControlStrokeColorDefault : QString()};
}

const FieldFramePainter::Table &CalendarDatePickerStyles::PickerField()
{
    static const FieldFramePainter::Table s_Table{
        {Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, 1},
        {Keys::ControlFillColorSecondary, Keys::ControlStrokeColorSecondary, 1},
        {Keys::CalendarDatePickerBackgroundPressed, Keys::CalendarDatePickerBorderBrushPressed, 1},
        {Keys::ControlFillColorSecondary, Keys::SystemAccentColor, 1.5},
        {Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, 1},
        {std::nullopt, Keys::SystemControlErrorTextForegroundBrush, std::nullopt},
    };
    return s_Table;
}

// Calendars and pickers paint themselves from the tables above.
void RegisterCalendarDatePickerStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
