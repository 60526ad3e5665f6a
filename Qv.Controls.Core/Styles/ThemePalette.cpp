#include "ThemePalette.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

QPalette ThemePalette::Build(const ThemeRegistry &registry, ThemeVariant variant)
{
    const auto c = [&](const QString &key) {
        return registry.Color(key, variant);
    };
    QPalette palette;
    const auto all = [&](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    all(QPalette::Window, c(Keys::SolidBackgroundFillColorBase));
    all(QPalette::WindowText, c(Keys::TextFillColorPrimary));
    all(QPalette::Base, c(Keys::ContentBackgroundColor));
    all(QPalette::AlternateBase, c(Keys::SubtleFillColorTertiary));
    all(QPalette::Text, c(Keys::TextFillColorPrimary));
    all(QPalette::PlaceholderText, c(Keys::TextFillColorSecondary));
    all(QPalette::Button, c(Keys::ControlFillColorDefault));
    all(QPalette::ButtonText, c(Keys::TextFillColorPrimary));
    all(QPalette::BrightText, c(Keys::TextFillColorPrimary));
    // Selected rows take the light accent with primary text (text boxes take their selection
    // text from the sheet).
    all(QPalette::Highlight, c(Keys::SystemAccentColorLight2));
    all(QPalette::HighlightedText, c(Keys::TextFillColorPrimary));
    all(QPalette::ToolTipBase, c(Keys::SolidBackgroundFillColorSecondary));
    all(QPalette::ToolTipText, c(Keys::TextFillColorPrimary));
    all(QPalette::Link, c(Keys::SystemAccentColor));
    all(QPalette::LinkVisited, c(Keys::SystemAccentColorDark1));
    // The base style's bevels and outlines.
    all(QPalette::Light, c(Keys::ControlFillColorDefault));
    all(QPalette::Midlight, c(Keys::ControlFillColorSecondary));
    all(QPalette::Mid, c(Keys::ControlStrokeColorDefault));
    all(QPalette::Dark, c(Keys::ControlStrokeColorSecondary));
    all(QPalette::Shadow, c(Keys::ControlStrokeColorSecondary));

    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c(Keys::TextFillColorDisabled));
    palette.setColor(QPalette::Disabled, QPalette::Button, c(Keys::ControlFillColorDisabled));
    return palette;
}

} // namespace Qv::Controls::Core::Styles
