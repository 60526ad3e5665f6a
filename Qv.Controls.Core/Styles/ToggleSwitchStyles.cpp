#include "ToggleSwitchStyles.h"

#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

#include <QWidget>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

ToggleSwitchLook ToggleSwitchStyles::Resolve(bool styled, State state)
{
    ToggleSwitchLook look;
    if (styled) {
        // The on and off tracks carry the same colours in every state.
        const auto track = [&look](const QString &fill, const QString &stroke, double width) {
            look.OffTrackFill = look.OnTrackFill = fill;
            look.OffTrackStroke = look.OnTrackStroke = stroke;
            look.TrackStrokeWidth = width;
        };
        track(Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, 1);
        look.KnobOff = Keys::ControlStrokeColorDefault;
        look.KnobOn = Keys::ControlStrokeColorSecondary;
        look.Text = Keys::TextFillColorPrimary;
        if (state.PointerOver) {
            track(Keys::ControlFillColorSecondary, Keys::ControlStrokeColorSecondary, 1);
            look.KnobOff = Keys::TextFillColorTertiary;
            look.KnobOn = Keys::TextFillColorSecondary;
        }
        if (state.Focus)
            track(Keys::ControlFillColorDefault, Keys::SystemAccentColor, 1.5);
        if (state.Disabled) {
            track(Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, 1);
            look.KnobOff = look.KnobOn = Keys::GlyphDisabledColor;
            look.Text = Keys::TextFillColorDisabled;
        }
        return look;
    }
    // The plain switch: a neutral track when off, the accent when on.
    look = {Keys::ControlFillColorDefault,
            Keys::TextFillColorSecondary,
            Keys::SystemAccentColor,
            Keys::SystemAccentColor,
            1,
            Keys::TextFillColorSecondary,
            Keys::SolidBackgroundFillColorBase,
            Keys::TextFillColorPrimary};
    if (state.PointerOver) {
        look.OffTrackFill = Keys::ControlFillColorSecondary;
        look.OnTrackFill = look.OnTrackStroke = Keys::SystemAccentColorLight1;
    }
    if (state.Disabled) {
        look.OffTrackFill = Keys::ControlFillColorDisabled;
        look.OffTrackStroke = look.OnTrackFill = look.OnTrackStroke
            = Keys::ControlStrokeColorDisabled;
        look.KnobOff = Keys::TextFillColorDisabled;
        look.KnobOn = Keys::ControlFillColorDisabled;
        look.Text = Keys::TextFillColorDisabled;
    }
    return look;
}

// The switch paints itself from the table above; the class only needs a repaint, which the
// class change gives.
void RegisterToggleSwitchStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
