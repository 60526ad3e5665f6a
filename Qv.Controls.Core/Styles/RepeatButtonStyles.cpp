#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterRepeatButtonStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
