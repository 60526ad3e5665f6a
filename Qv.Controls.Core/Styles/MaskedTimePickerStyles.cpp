#include "MaskedTimePickerStyles.h"

#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

namespace MaskedTimePickerLooks {

SurfaceLook Presenter()
{
    return {QStringLiteral("ControlFillColorDefault"), QStringLiteral("ControlStrokeColorDefault")};
}

ItemLook ResolveItem(bool pointerOver, bool selected)
{
    if (selected)
        return {QStringLiteral("SystemAccentColorLight2"), 0.6,
                QStringLiteral("TextOnAccentFillColorPrimary")};
    if (pointerOver)
        return {QStringLiteral("SubtleFillColorSecondary"), 1.0,
                QStringLiteral("TextFillColorPrimary")};
    return {QString(), 1.0, QStringLiteral("TextFillColorPrimary")};
}

ButtonLook ResolveButton(bool pointerOver, bool pressed)
{
    if (pressed)
        return {QStringLiteral("ControlFillColorTertiary"), QStringLiteral("TextFillColorPrimary")};
    if (pointerOver)
        return {QStringLiteral("ControlFillColorSecondary"),
                QStringLiteral("TextFillColorPrimary")};
    return {QStringLiteral("ControlFillColorDefault"), QStringLiteral("TextFillColorPrimary")};
}

} // namespace MaskedTimePickerLooks

// The field is the date picker's (its sheet covers both); the presenter paints itself, and its
// columns show no ground of their own.
void RegisterMaskedTimePickerStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
#PART_Presenter QListView { background: transparent; border: none; }
)"));
}

} // namespace Qv::Controls::Core::Styles
