#include "Animations.h"

#include <atomic>

namespace Qv::Platform::Widgets {

namespace {

std::atomic<bool> s_Instant{false};

} // namespace

void Animations::SetInstant(bool instant)
{
    s_Instant = instant;
}

bool Animations::IsInstant()
{
    return s_Instant;
}

void Animations::Start(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy)
{
    animation->start(policy);
    const int total = animation->totalDuration();
    // Endless animations (a spinning ring) keep running; only their pace is theirs.
    if (IsInstant() && total >= 0 && animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(total);
}

} // namespace Qv::Platform::Widgets
