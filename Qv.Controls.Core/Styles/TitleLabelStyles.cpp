#include "LabelStyles.h"
#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// Title labels: 13 px primary text, greyed when disabled. This file follows the label styles,
// so a label with both classes takes 13 px (still at the field label's opacity).
void RegisterTitleLabelStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QLabel[styleClass~="titleLabel"] {
    color: ${TextFillColorPrimary};
    font-size: 13px;
}
QLabel[styleClass~="titleLabel"][styleClass~="regularLabel"] {
    color: ${TextFillColorPrimary@0.95};
}
QLabel[styleClass~="titleLabel"]:disabled { color: ${TextFillColorDisabled}; }
)"));
    family.AddClass(LabelStyles::TitleClass, &LabelStyles::ApplyLayout);
}

} // namespace Qv::Controls::Core::Styles
