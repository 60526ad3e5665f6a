#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterDropDownToolbarButtonStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
