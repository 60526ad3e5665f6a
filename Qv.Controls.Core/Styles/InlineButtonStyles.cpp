#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterInlineButtonStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
