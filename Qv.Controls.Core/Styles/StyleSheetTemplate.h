#pragma once

#include <Qv.Platform.Widgets/ThemeVariant.h>

#include <QColor>
#include <QString>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Controls::Core::Styles {

// Style-sheet text with theme tokens: ${Key} becomes the key's colour in the variant (#RRGGBB,
// or rgba(...) when not opaque) or its number; ${Key@0.6} multiplies a colour's alpha by 0.6.
class StyleSheetTemplate final
{
public:
    // Throws Qv::Platform::InvalidOperationError for an unknown key or a malformed token.
    static QString Expand(const QString &text, const Qv::Platform::Widgets::ThemeRegistry &registry,
                          Qv::Platform::Widgets::ThemeVariant variant);

    // A colour in style-sheet form.
    static QString ColorText(const QColor &color);
};

} // namespace Qv::Controls::Core::Styles
