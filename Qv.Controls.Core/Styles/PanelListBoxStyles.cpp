#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterPanelListBoxStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
