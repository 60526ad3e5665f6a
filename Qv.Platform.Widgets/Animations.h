#pragma once

#include <QAbstractAnimation>

namespace Qv::Platform::Widgets {

// The process-wide switch that makes every animation of the program instant, for tests and
// screenshots. Animations are started through Start so that they obey it.
class Animations final
{
public:
    static void SetInstant(bool instant);
    static bool IsInstant();

    // Starts the animation; while the switch is on, a finite animation jumps to its end at once
    // (its last value and finished are delivered before Start returns).
    static void Start(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy
                                                     = QAbstractAnimation::KeepWhenStopped);
};

} // namespace Qv::Platform::Widgets
