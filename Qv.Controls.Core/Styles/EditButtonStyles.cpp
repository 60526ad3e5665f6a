#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterEditButtonStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
