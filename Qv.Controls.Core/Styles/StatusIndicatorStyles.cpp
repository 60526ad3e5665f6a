#include "StatusIndicatorStyles.h"

#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// The fade of the fadingStatusIndicator class is the indicator's own (it asks for the class);
// the label takes the primary text colour.
void RegisterStatusIndicatorStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QLabel#StatusIndicatorText { color: ${TextFillColorPrimary}; background: transparent; }
)"));
}

} // namespace Qv::Controls::Core::Styles
