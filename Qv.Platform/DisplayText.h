#pragma once

#include <QString>
#include <QStringView>

namespace Qv::Platform {

// Characters of a name shown in a window title, a list row or a dialog: far more than any of
// them can show, and little enough that no window system or text layout chokes on it.
inline constexpr qsizetype DisplayNameChars = 256;
// Characters of a message shown in a dialog.
inline constexpr qsizetype DisplayMessageChars = 4096;

// Text as it is shown where it cannot be of any length: cut to its first maxChars characters
// (never splitting a surrogate pair) and "..." when longer. What is stored stays whole.
QString Abbreviate(QStringView text, qsizetype maxChars = DisplayNameChars);

} // namespace Qv::Platform
