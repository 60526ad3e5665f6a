#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// This family's looks are added here.
void RegisterNumericDataGridStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
