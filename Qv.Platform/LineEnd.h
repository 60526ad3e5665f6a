#pragma once

#include <QStringView>

namespace Qv::Platform {

// The operating system's line end: CR LF on Windows, LF elsewhere.
#if defined(_WIN32)
inline constexpr QStringView SystemLineEnd(u"\r\n");
#else
inline constexpr QStringView SystemLineEnd(u"\n");
#endif

// The line end of texts put on the clipboard, on every system.
inline constexpr QStringView CrLf(u"\r\n");

} // namespace Qv::Platform
