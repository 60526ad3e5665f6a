#include "VisualTransitions.h"

#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QVariantAnimation>
#include <QWidget>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::ThemeRegistry;

namespace {

const QString ObjectName = QStringLiteral("qv_visualTransitions");

double Lerp(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

} // namespace

VisualTransitions::VisualTransitions(QWidget *widget)
    : QObject(widget)
    , m_Widget(widget)
{
    setObjectName(ObjectName);
    connect(&ThemeRegistry::Current(), &ThemeRegistry::ThemeChanged, this,
            &VisualTransitions::FinishAll);
}

VisualTransitions &VisualTransitions::Of(const QWidget *widget)
{
    if (VisualTransitions *existing = Find(widget))
        return *existing;
    // Painters hold the widget as const; the transitions are its child, not part of its state.
    return *new VisualTransitions(const_cast<QWidget *>(widget));
}

VisualTransitions *VisualTransitions::Find(const QWidget *widget)
{
    return widget->findChild<VisualTransitions *>(ObjectName, Qt::FindDirectChildrenOnly);
}

QColor VisualTransitions::ResolveColor(const QString &colorKey)
{
    if (colorKey.isEmpty())
        return QColor(255, 255, 255, 0);
    const qsizetype at = colorKey.indexOf(u'@');
    if (at < 0)
        return ThemeRegistry::Current().Color(colorKey);
    QColor color = ThemeRegistry::Current().Color(colorKey.left(at));
    color.setAlphaF(float(color.alphaF() * colorKey.mid(at + 1).toDouble()));
    return color;
}

QColor VisualTransitions::Mix(const QColor &from, const QColor &to, double progress)
{
    if (progress <= 0)
        return from;
    if (progress >= 1)
        return to;
    const double a = Lerp(from.alphaF(), to.alphaF(), progress);
    if (a <= 0)
        return QColor(to.red(), to.green(), to.blue(), 0);
    const auto channel = [&](double f, double t) {
        return Lerp(f * from.alphaF(), t * to.alphaF(), progress) / a;
    };
    QColor mixed;
    mixed.setRgbF(float(channel(from.redF(), to.redF())),
                  float(channel(from.greenF(), to.greenF())),
                  float(channel(from.blueF(), to.blueF())), float(a));
    return mixed;
}

QColor VisualTransitions::Color(const QString &channelName, const QString &colorKey,
                                Transition transition)
{
    auto found = m_Channels.find(channelName);
    if (found == m_Channels.end()) {
        Channel channel;
        channel.Key = colorKey;
        m_Channels.insert(channelName, channel);
        return ResolveColor(colorKey);
    }
    Channel &channel = *found;
    if (channel.Key != colorKey) {
        channel.FromColor = Mix(channel.FromColor, ResolveColor(channel.Key), channel.Progress);
        channel.Key = colorKey;
        Start(channelName, channel, transition);
    }
    return Mix(channel.FromColor, ResolveColor(channel.Key), channel.Progress);
}

double VisualTransitions::Number(const QString &channelName, double target, Transition transition)
{
    auto found = m_Channels.find(channelName);
    if (found == m_Channels.end()) {
        Channel channel;
        channel.Target = target;
        m_Channels.insert(channelName, channel);
        return target;
    }
    Channel &channel = *found;
    if (channel.Target != target) {
        channel.FromNumber = Lerp(channel.FromNumber, channel.Target, channel.Progress);
        channel.Target = target;
        Start(channelName, channel, transition);
    }
    return Lerp(channel.FromNumber, channel.Target, channel.Progress);
}

void VisualTransitions::Start(const QString &name, Channel &channel, Transition transition)
{
    if (channel.Animation)
        channel.Animation->stop();
    if (transition.DurationMs <= 0) {
        channel.Progress = 1;
        return;
    }
    channel.Progress = 0;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(transition.DurationMs);
    animation->setEasingCurve(transition.Easing);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, name](const QVariant &value) {
        auto found = m_Channels.find(name);
        if (found == m_Channels.end())
            return;
        found->Progress = value.toDouble();
        m_Widget->update();
    });
    channel.Animation = animation;
    Animations::Start(animation, QAbstractAnimation::DeleteWhenStopped);
}

QVariantAnimation *VisualTransitions::Running(const QString &channelName) const
{
    const auto found = m_Channels.find(channelName);
    if (found == m_Channels.end() || !found->Animation
        || found->Animation->state() == QAbstractAnimation::Stopped)
        return nullptr;
    return found->Animation;
}

void VisualTransitions::FinishAll()
{
    for (Channel &channel : m_Channels) {
        if (channel.Animation)
            channel.Animation->stop();
        channel.Progress = 1;
    }
    m_Widget->update();
}

} // namespace Qv::Controls::Core::Styles
