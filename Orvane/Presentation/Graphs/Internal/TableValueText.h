#pragma once

#include <QString>

namespace Orvane::Presentation::Graphs::Internal {

// A value as the tables write it: settled to 7 decimals, lowered below 360 when asked, cut toward
// zero to 5 decimals and written "0.00000" with a point. A value that cannot be settled (NaN,
// an infinity, a magnitude of 1e9 or more) is written as it is.
QString TableValueText(double value, bool wrapAt360);

} // namespace Orvane::Presentation::Graphs::Internal
