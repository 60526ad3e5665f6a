#include "LabelStyles.h"

#include "StyleSetRegistrations.h"

#include <QLabel>

namespace Qv::Controls::Core::Styles {

void LabelStyles::ApplyLayout(QWidget *widget)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label)
        return;
    label->setContentsMargins(2, 2, 2, 3);
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignBottom);
}

// Field labels: 11 px primary text, slightly transparent, sitting on the bottom of their box.
void RegisterLabelStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QLabel[styleClass~="regularLabel"] {
    color: ${TextFillColorPrimary@0.95};
    font-size: 11px;
}
)"));
    family.AddClass(LabelStyles::RegularClass, &LabelStyles::ApplyLayout);
}

} // namespace Qv::Controls::Core::Styles
