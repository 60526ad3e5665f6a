#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Internal {

// A frame's look by theme keys: its fill, its stroke and the stroke's width.
struct FrameLook
{
    QString Fill;
    QString Stroke;
    double Thickness = 1.0;

    friend bool operator==(const FrameLook &, const FrameLook &) = default;
};

// The colours of a frame look, resolved in the current theme variant.
struct FrameColors
{
    QColor Fill;
    QColor Stroke;
    double Thickness = 1.0;
};

// Moves a painted frame from one look to the next over a duration (linear), repainting its
// widget meanwhile; instant under the animation switch. Outside a move the colours are looked
// up at each paint, so a theme switch recolours at once.
class FrameTransition final : public QObject
{
    Q_OBJECT

public:
    FrameTransition(QWidget *target, int durationMs);

    // Starts the move to the look (nothing when it is the current one). The first look is
    // taken at once.
    void SetLook(const FrameLook &look);
    const FrameLook &Look() const { return m_Look; }
    FrameColors Colors() const;

    static FrameColors Resolve(const FrameLook &look);
    static QColor Blend(const QColor &from, const QColor &to, double progress);

private:
    QWidget *m_Target;
    int m_DurationMs;
    bool m_HasLook = false;
    FrameLook m_Look;
    FrameColors m_From;
    double m_Progress = 1.0;
    QPointer<QVariantAnimation> m_Animation;
};

// A number (an angle, a scale) that moves to its target over a duration, repainting its widget.
class ValueTransition final : public QObject
{
    Q_OBJECT

public:
    ValueTransition(QWidget *target, int durationMs, double initial);

    void SetTarget(double value);
    // Stands at the value at once, stopping a running move.
    void Jump(double value);
    double Value() const { return m_Value; }
    double Target() const { return m_Target; }

signals:
    void ValueChanged(double value);

private:
    QWidget *m_Widget;
    int m_DurationMs;
    double m_Value;
    double m_Target;
    QPointer<QVariantAnimation> m_Animation;
};

} // namespace Qv::Controls::Core::Internal
