#pragma once

#include <QString>

namespace Qv::Controls::Core::Styles {

// What a toggle switch shows in a state: its track when off and when on, the stroke width, and
// the knob's colour when off and when on (colour keys).
struct ToggleSwitchLook
{
    QString OffTrackFill;
    QString OffTrackStroke;
    QString OnTrackFill;
    QString OnTrackStroke;
    double TrackStrokeWidth = 1;
    QString KnobOff;
    QString KnobOn;
    QString Text;

    bool operator==(const ToggleSwitchLook &) const = default;
};

// The looks of toggle switches: the `toggleSwitch` class (theme-coloured track and knobs; the on
// and off tracks alike) and the plain switch without it (an accent track when on).
class ToggleSwitchStyles final
{
public:
    static inline const QString StyleClass = QStringLiteral("toggleSwitch");
    static constexpr int ColorTransitionMs = 150;
    static constexpr int KnobSlideMs = 200;

    struct State
    {
        bool PointerOver = false;
        bool Focus = false;
        bool Disabled = false;
    };

    // Later states win: focus over pointer-over, disabled over both.
    static ToggleSwitchLook Resolve(bool styled, State state);
};

} // namespace Qv::Controls::Core::Styles
