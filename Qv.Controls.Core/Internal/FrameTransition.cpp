/*
 * Animates what a widget paints by keeping the current state as plain values and asking for a
 * repaint at each step. FrameTransition goes from a snapshot of resolved colours to a look kept as
 * theme keys, and Colors() gives the mix at the current progress. ValueTransition moves a single
 * number and also announces it by signal. A new goal during a run stops the old animation and sets
 * out from where it stood.
 */
#include "FrameTransition.h"

#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QVariantAnimation>
#include <QWidget>

namespace Qv::Controls::Core::Internal {

using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::ThemeRegistry;

FrameTransition::FrameTransition(QWidget *target, int durationMs)
    : QObject(target)
    , m_Target(target)
    , m_DurationMs(durationMs)
{ }

FrameColors FrameTransition::Resolve(const FrameLook &look)
{
    const ThemeRegistry &registry = ThemeRegistry::Current();
    return {registry.Color(look.Fill), registry.Color(look.Stroke), look.Thickness};
}

QColor FrameTransition::Blend(const QColor &from, const QColor &to, double progress)
{
    // With one side invalid there is nothing to mix, so the other is used for the whole move,
    // without a fade.
    if (!from.isValid())
        return to;
    if (!to.isValid())
        return from;
    auto mix = [progress](double a, double b) {
        return a + (b - a) * progress;
    };
    return QColor::fromRgbF(
        float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
        float(mix(from.blueF(), to.blueF())), float(mix(from.alphaF(), to.alphaF())));
}

void FrameTransition::SetLook(const FrameLook &look)
{
    if (m_HasLook && look == m_Look)
        return;
    if (!m_HasLook) {
        m_HasLook = true;
        m_Look = look;
        m_Target->update();
        return;
    }
    // Taken before m_Look and m_Progress change, because Colors() reads both. A move cut short
    // therefore carries on from its mixed colours instead of jumping.
    m_From = Colors();
    m_Look = look;
    m_Progress = 0.0;
    if (m_Animation)
        m_Animation->stop();
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(m_DurationMs);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_Progress = value.toDouble();
        m_Target->update();
    });
    m_Animation = animation;
    Animations::Start(animation, QAbstractAnimation::DeleteWhenStopped);
    m_Target->update();
}

FrameColors FrameTransition::Colors() const
{
    const FrameColors to = Resolve(m_Look);
    if (m_Progress >= 1.0)
        return to;
    // At progress 0.25 a stroke going from 1 to 2 is 1.25 wide.
    return {Blend(m_From.Fill, to.Fill, m_Progress), Blend(m_From.Stroke, to.Stroke, m_Progress),
            m_From.Thickness + (to.Thickness - m_From.Thickness) * m_Progress};
}

ValueTransition::ValueTransition(QWidget *target, int durationMs, double initial)
    : QObject(target)
    , m_Widget(target)
    , m_DurationMs(durationMs)
    , m_Value(initial)
    , m_Target(initial)
{ }

void ValueTransition::Jump(double value)
{
    if (m_Animation)
        m_Animation->stop();
    // The target changes too, so a later SetTarget to this same value does nothing.
    m_Value = m_Target = value;
    m_Widget->update();
    emit ValueChanged(m_Value);
}

void ValueTransition::SetTarget(double value)
{
    // Compared with the goal, not the current value, so repeated calls do not restart a running
    // move.
    if (value == m_Target)
        return;
    m_Target = value;
    if (m_Animation)
        m_Animation->stop();
    auto *animation = new QVariantAnimation(this);
    // Sent back to 0 at 90 on its way to 180, it runs from 90 to 0 over the full duration.
    animation->setStartValue(m_Value);
    animation->setEndValue(value);
    animation->setDuration(m_DurationMs);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &current) {
        m_Value = current.toDouble();
        m_Widget->update();
        emit ValueChanged(m_Value);
    });
    m_Animation = animation;
    Animations::Start(animation, QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Qv::Controls::Core::Internal
