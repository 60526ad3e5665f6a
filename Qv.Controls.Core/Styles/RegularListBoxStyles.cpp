#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// The main window's study list: unselected items at 90 %, drawn by the list painter, which
// reads the class.
void RegisterRegularListBoxStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
