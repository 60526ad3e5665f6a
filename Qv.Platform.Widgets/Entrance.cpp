#include "Entrance.h"

#include "Animations.h"
#include "OpacityEffect.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

namespace Qv::Platform::Widgets {

Entrance::Entrance(QWidget *target, int durationMs)
    : QObject(target)
    , m_Target(target)
    , m_DurationMs(durationMs)
{
    setObjectName(QStringLiteral("qv_entrance"));
    target->installEventFilter(this);
}

Entrance *Entrance::Of(const QWidget *target)
{
    return target->findChild<Entrance *>(QStringLiteral("qv_entrance"), Qt::FindDirectChildrenOnly);
}

void Entrance::Attach(QWidget *target, int durationMs)
{
    if (Entrance *existing = Of(target)) {
        existing->m_DurationMs = durationMs;
        return;
    }
    new Entrance(target, durationMs);
}

void Entrance::Detach(QWidget *target)
{
    if (Entrance *existing = Of(target)) {
        existing->Finish();
        delete existing;
    }
}

double Entrance::Opacity(const QWidget *target)
{
    if (target->isWindow())
        return target->windowOpacity();
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(target->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

QVariantAnimation *Entrance::Running(const QWidget *target)
{
    const Entrance *entrance = Of(target);
    return entrance ? entrance->m_Animation.data() : nullptr;
}

bool Entrance::eventFilter(QObject *watched, QEvent *event)
{
    // A window restored from the task bar shows spontaneously; only a real opening fades.
    if (watched == m_Target && event->type() == QEvent::Show && !event->spontaneous())
        Play();
    return QObject::eventFilter(watched, event);
}

void Entrance::Play()
{
    if (m_Animation)
        m_Animation->stop();
    SetOpacity(0.0);
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(m_DurationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { SetOpacity(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, &Entrance::Finish);
    m_Animation = animation;
    Animations::Start(animation, QAbstractAnimation::DeleteWhenStopped);
}

void Entrance::SetOpacity(double opacity)
{
    if (m_Target->isWindow())
        m_Target->setWindowOpacity(opacity);
    else
        SetEffectOpacity(m_Target, opacity);
}

void Entrance::Finish()
{
    // At full opacity the effect goes, so the content paints as any other.
    SetOpacity(1.0);
}

} // namespace Qv::Platform::Widgets
