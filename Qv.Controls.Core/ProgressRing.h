#pragma once

#include <QColor>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// A busy sign: an arc that turns round its ring while active, and nothing at all while inactive
// (the ring keeps its place in the layout). It turns only while it is shown.
class ProgressRing final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TurnMs = 1000;
    static constexpr double ArcDegrees = 100;
    static constexpr double StrokeWidth = 2;

    explicit ProgressRing(QWidget *parent = nullptr);

    bool IsActive() const { return m_Active; }
    void SetIsActive(bool active);
    QColor Color() const { return m_Color; }
    void SetColor(const QColor &color);
    // Where the arc starts now, in degrees clockwise from the top.
    double Angle() const { return m_Angle; }
    // Whether the arc is turning now.
    bool IsTurning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateTurning();

    QVariantAnimation *m_Turn = nullptr;
    QColor m_Color = Qt::darkGreen;
    double m_Angle = 0;
    bool m_Active = false;
};

} // namespace Qv::Controls::Core
