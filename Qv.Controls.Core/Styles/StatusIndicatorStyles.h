#pragma once

#include <QString>

namespace Qv::Controls::Core::Styles {

// A status indicator with this class fades every change of its opacity.
inline const QString FadingStatusIndicatorClass = QStringLiteral("fadingStatusIndicator");
inline constexpr int StatusIndicatorFadeMs = 300;

} // namespace Qv::Controls::Core::Styles
