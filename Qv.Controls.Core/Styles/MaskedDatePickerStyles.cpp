#include "MaskedDatePickerStyles.h"

#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

const FieldFramePainter::Table &MaskedPickerLooks::Field()
{
    static const FieldFramePainter::Table table{
        .Rest = {QStringLiteral("ControlFillColorDefault"),
                 QStringLiteral("ControlStrokeColorDefault"), 1.0},
        .PointerOver = {QStringLiteral("ControlFillColorSecondary"),
                        QStringLiteral("ControlStrokeColorSecondary"), std::nullopt},
        .Pressed = {},
        .Focus
        = {QStringLiteral("ControlFillColorSecondary"), QStringLiteral("SystemAccentColor"), 1.5},
        .Disabled = {QStringLiteral("ControlFillColorDisabled"),
                     QStringLiteral("ControlStrokeColorDisabled"), std::nullopt},
        .Error = {},
    };
    return table;
}

// The segment box inside a picker draws neither ground nor frame in any state: the picker's
// frame is the only one.
void RegisterMaskedDatePickerStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QLineEdit#PART_MaskedTextBox[maskedPickerPart="true"] {
    background: transparent; border: none; padding: 0px; margin: 0px;
    color: ${TextFillColorPrimary};
}
QLineEdit#PART_MaskedTextBox[maskedPickerPart="true"]:disabled { color: ${TextFillColorLockedField}; }
)"));
}

} // namespace Qv::Controls::Core::Styles
