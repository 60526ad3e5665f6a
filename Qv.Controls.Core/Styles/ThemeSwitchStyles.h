#pragma once

#include <QPainterPath>
#include <QString>

namespace Qv::Controls::Core::Styles {

// The look of the main window's light/dark switch (the `themeSwitch` class): a 36 × 23 track
// with a 1.5 px frame of corner radius 5 on a transparent ground, and a 16 × 16 icon in its
// middle, a moon while off and a sun while on. Frame and icon share one colour.
class ThemeSwitchStyles final
{
public:
    static inline const QString StyleClass = QStringLiteral("themeSwitch");
    static constexpr int TrackWidth = 36;
    static constexpr int TrackHeight = 23;
    static constexpr double TrackStrokeWidth = 1.5;
    static constexpr double TrackCornerRadius = 5;
    static constexpr int IconSize = 16;
    static constexpr int ColorTransitionMs = 200;

    struct State
    {
        bool PointerOver = false;
        bool Disabled = false;
    };
    // The colour key of the frame and the icon: the grey chrome at rest, the primary text colour
    // under the pointer, the disabled fill while disabled, whatever the pointer does.
    static QString Resolve(State state);

    // The switch's own shapes, drawn scaled uniformly into the icon box. They belong to this
    // look alone, apart from the body glyphs of the application's resources.
    // The moon: one circle of six cubic curves, radius about 46 around (81.92, 81.92).
    static const QPainterPath &MoonGeometry();
    // The sun: a circle of the same size around (81.85, 81.72) and 16 rays with rounded ends,
    // one every 22.5 degrees from the horizontal; those on the axes and diagonals reach from
    // about 49 to 79 units out, the others from about 50 to 69.
    static const QPainterPath &SunGeometry();
};

} // namespace Qv::Controls::Core::Styles
