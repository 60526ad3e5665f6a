#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// How one value of a look moves to a new target: over a duration with an easing; 0 ms is at once.
struct Transition
{
    int DurationMs = 0;
    QEasingCurve::Type Easing = QEasingCurve::Linear;
};

// The animated values of one widget's look, asked for by its painter at each paint. Each channel
// ("fill", "scale", "row:4") eases from what it shows now to a new target over its transition
// when the painter asks for a different target; the first target a channel sees shows at once.
// Colour targets are theme keys resolved at every paint, so a switch of the theme variant shows
// the new colours at once (a running transition is finished by the switch). Animations obey the
// instant-animation switch and repaint the widget as they run.
class VisualTransitions final : public QObject
{
    Q_OBJECT

public:
    // The widget's transitions, made on first use as a child of the widget.
    static VisualTransitions &Of(const QWidget *widget);
    // Nothing when no painter asked for a transition yet.
    static VisualTransitions *Find(const QWidget *widget);

    // The colour to show now for a channel whose target is the colour key. A key may carry an
    // opacity ("SystemAccentColorLight2@0.6"); an empty key is fully transparent.
    QColor Color(const QString &channel, const QString &colorKey, Transition transition);
    // The number to show now for a channel whose target is `target`.
    double Number(const QString &channel, double target, Transition transition);

    // The animation that moves the channel now; nothing when it rests (tests step it).
    QVariantAnimation *Running(const QString &channel) const;

    // The colour of a key in the current variant, with an optional "@opacity" suffix; transparent
    // for an empty key.
    static QColor ResolveColor(const QString &colorKey);
    // Premultiplied mix: a fade from transparent keeps the target's hue throughout.
    static QColor Mix(const QColor &from, const QColor &to, double progress);

private:
    struct Channel
    {
        QString Key;
        QColor FromColor;
        double FromNumber = 0;
        double Target = 0;
        double Progress = 1;
        QPointer<QVariantAnimation> Animation;
    };

    explicit VisualTransitions(QWidget *widget);
    void Start(const QString &name, Channel &channel, Transition transition);
    void FinishAll();

    QWidget *m_Widget;
    QHash<QString, Channel> m_Channels;
};

} // namespace Qv::Controls::Core::Styles
