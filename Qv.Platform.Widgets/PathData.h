#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringView>

namespace Qv::Platform::Widgets {

// The path mini-language of vector icons (SVG path data with an optional "F0"/"F1" fill-rule
// prefix) read into a QPainterPath, and written back.
class PathData final
{
public:
    // Reads M L H V C S Q T A Z in absolute and relative forms, implicit repeats and arc flags
    // packed without separators. Throws Qv::Platform::FormatError naming the position of the
    // first fault; never yields a partial path.
    static QPainterPath Parse(QStringView text);

    // The path as absolute M, L, C and Z commands with at most `decimals` decimals; "F1" leads
    // when the path fills by the non-zero rule.
    static QString Format(const QPainterPath &path, int decimals = 2);
};

} // namespace Qv::Platform::Widgets
