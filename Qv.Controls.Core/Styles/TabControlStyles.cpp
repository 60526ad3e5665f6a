#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterTabControlStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
