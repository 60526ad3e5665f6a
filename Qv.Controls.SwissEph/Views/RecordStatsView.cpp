#include "RecordStatsView.h"

#include <Qv.Controls.Core/ValueConverters/ValueConverters.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/OpacityEffect.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::StyleClasses;
using Platform::Widgets::ThemeRegistry;

namespace {

const QString EventStatsClass = QStringLiteral("eventStats");

// The event-stats look: primary text; the caption padded 5,4,3,6, the count centred.
QString EventStatsSheet()
{
    const QString text
        = ThemeRegistry::Current().Color(QStringLiteral("TextFillColorPrimary")).name();
    return QStringLiteral(
               "QLabel[styleClass~=\"eventStats\"] { color: %1; background: transparent; }")
        .arg(text);
}

} // namespace

RecordStatsView::RecordStatsView(QWidget *parent)
    : QWidget(parent)
    , m_Caption(new QLabel(QStringLiteral("Record Count:")))
    , m_Count(new QLabel)
{
    setObjectName(QStringLiteral("RecordStatsControl"));
    auto *layout = new QHBoxLayout(this);
    // The border's 1 px and the grid's margin 1,0,1,0.
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_Caption->setObjectName(QStringLiteral("RecordCountLabel"));
    m_Caption->setTextFormat(Qt::PlainText);
    m_Caption->setContentsMargins(2 + 5, 1 + 4, 3, 6);
    m_Count->setObjectName(QStringLiteral("RecordCountTextBlock"));
    m_Count->setProperty("automationId", QStringLiteral("RecordCountTextBlock"));
    m_Count->setTextFormat(Qt::PlainText);
    m_Count->setContentsMargins(3, 0, 0, 1);
    m_Count->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    for (QLabel *label : {m_Caption, m_Count}) {
        StyleClasses::Add(label, EventStatsClass);
        row->addWidget(label);
    }
    row->addStretch(1);
    layout->addWidget(strip);

    // Invisible, yet keeping its place, until a run completes.
    m_Strip = strip;
    SetCountOpacity(Core::ValueConverters::BoolToOpacity(false));
    m_Fade = new QVariantAnimation(this);
    m_Fade->setDuration(FadeMs);
    m_Fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_Fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { SetCountOpacity(value.toDouble()); });

    setStyleSheet(EventStatsSheet());
    connect(&ThemeRegistry::Current(), &ThemeRegistry::ThemeChanged, this, [this] {
        setStyleSheet(EventStatsSheet());
        update();
    });
}

void RecordStatsView::SetIsRunComplete(bool complete)
{
    if (m_IsRunComplete == complete)
        return;
    m_IsRunComplete = complete;
    m_Fade->stop();
    m_Fade->setStartValue(m_CountOpacity);
    m_Fade->setEndValue(Core::ValueConverters::BoolToOpacity(complete));
    Platform::Widgets::Animations::Start(m_Fade);
}

QString RecordStatsView::RecordCount() const
{
    return m_Count->text();
}

void RecordStatsView::SetRecordCount(const QString &count)
{
    m_Count->setText(count);
}

QString RecordStatsView::CountLabel() const
{
    return m_Caption->text();
}

void RecordStatsView::SetCountLabel(const QString &label)
{
    m_Caption->setText(label);
}

void RecordStatsView::SetCountOpacity(double opacity)
{
    m_CountOpacity = opacity;
    Platform::Widgets::SetEffectOpacity(m_Strip, opacity);
}

void RecordStatsView::paintEvent(QPaintEvent *)
{
    // The chrome band with a 1 px border, only its bottom corners rounded (7).
    const ThemeRegistry &theme = ThemeRegistry::Current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    constexpr double radius = 7.0;
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.topRight());
    path.lineTo(box.right(), box.bottom() - radius);
    path.quadTo(box.bottomRight(), QPointF(box.right() - radius, box.bottom()));
    path.lineTo(box.left() + radius, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - radius));
    path.closeSubpath();
    painter.fillPath(path, theme.Color(QStringLiteral("SystemChromeMediumColor")));
    painter.setPen(QPen(theme.Color(QStringLiteral("ControlStrokeColorDefault")), 1.0));
    painter.drawPath(path);
}

} // namespace Qv::Controls::SwissEph::Views
