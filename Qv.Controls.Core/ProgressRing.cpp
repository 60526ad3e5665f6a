#include "ProgressRing.h"

#include <Qv.Platform.Widgets/Animations.h>

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace Qv::Controls::Core {

namespace {

constexpr int RingSize = 16;
// Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
constexpr int ArcUnitsPerDegree = 16;
constexpr double TopInQtDegrees = 90;

} // namespace

ProgressRing::ProgressRing(QWidget *parent)
    : QWidget(parent)
    , m_Turn(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_Turn->setStartValue(0.0);
    m_Turn->setEndValue(360.0);
    m_Turn->setDuration(TurnMs);
    m_Turn->setLoopCount(-1);
    connect(m_Turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_Angle = value.toDouble();
        update();
    });
}

void ProgressRing::SetIsActive(bool active)
{
    if (active == m_Active)
        return;
    m_Active = active;
    UpdateTurning();
    update();
}

void ProgressRing::SetColor(const QColor &color)
{
    m_Color = color;
    update();
}

bool ProgressRing::IsTurning() const
{
    return m_Turn->state() == QAbstractAnimation::Running;
}

QSize ProgressRing::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {RingSize + margins.left() + margins.right(),
            RingSize + margins.top() + margins.bottom()};
}

void ProgressRing::UpdateTurning()
{
    const bool turn = m_Active && isVisible();
    if (turn && !IsTurning())
        Qv::Platform::Widgets::Animations::Start(m_Turn);
    else if (!turn && IsTurning())
        m_Turn->stop();
}

void ProgressRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateTurning();
}

void ProgressRing::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    UpdateTurning();
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    if (!m_Active)
        return;
    const QRectF area = contentsRect();
    const double side = std::min(area.width(), area.height()) - StrokeWidth;
    QRectF ring(0, 0, side, side);
    ring.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_Color, StrokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(ring, int((TopInQtDegrees - m_Angle) * ArcUnitsPerDegree),
                    -int(ArcDegrees * ArcUnitsPerDegree));
}

} // namespace Qv::Controls::Core
