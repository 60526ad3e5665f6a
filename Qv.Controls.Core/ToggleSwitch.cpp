#include "ToggleSwitch.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/Styles/RoundedFrame.h>
#include <Qv.Controls.Core/Styles/ToggleSwitchStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QEvent>
#include <QPainter>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::WidgetStates;
using Styles::ToggleSwitchStyles;
using Styles::Transition;
using Styles::VisualTransitions;

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    // A click focuses the switch too, and its focus look shows.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::TrackSize() const
{
    return {TrackWidth, TrackHeight};
}

QSize ToggleSwitch::sizeHint() const
{
    const QSize track = TrackSize();
    int width = track.width();
    if (!text().isEmpty())
        width += TextSpacing + fontMetrics().horizontalAdvance(text());
    const int height
        = std::max({track.height(), fontMetrics().height(),
                    int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight)});
    return {width, height};
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

QRectF ToggleSwitch::TrackRect() const
{
    const QSizeF track = TrackSize();
    return {0, (height() - track.height()) / 2.0, track.width(), track.height()};
}

double ToggleSwitch::KnobProgress() const
{
    return VisualTransitions::Of(this).Number(
        QStringLiteral("knob"), isChecked() ? 1.0 : 0.0,
        Transition{ToggleSwitchStyles::KnobSlideMs, QEasingCurve::OutCubic});
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    const ToggleSwitchStyles::State state{underMouse(), WidgetStates::ShowsFocus(this),
                                          !isEnabled()};
    const auto look = ToggleSwitchStyles::Resolve(
        StyleClasses::Has(this, ToggleSwitchStyles::StyleClass), state);
    VisualTransitions &t = VisualTransitions::Of(this);
    const Transition colors{ToggleSwitchStyles::ColorTransitionMs, QEasingCurve::Linear};
    const auto color = [&](const QString &channel, const QString &key) {
        return t.Color(channel, key, colors);
    };
    const double progress = KnobProgress();
    const QRectF track = TrackRect();
    const double radius = track.height() / 2.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Styles::RoundedFrame::Paint(&painter, track, radius, color("offFill", look.OffTrackFill),
                                color("offStroke", look.OffTrackStroke), look.TrackStrokeWidth);
    if (progress > 0) {
        painter.setOpacity(progress);
        Styles::RoundedFrame::Paint(&painter, track, radius, color("onFill", look.OnTrackFill),
                                    color("onStroke", look.OnTrackStroke), look.TrackStrokeWidth);
        painter.setOpacity(1);
    }

    const QColor knob = VisualTransitions::Mix(color("knobOff", look.KnobOff),
                                               color("knobOn", look.KnobOn), progress);
    const double travel = track.width() - track.height();
    const QPointF centre(track.left() + radius + travel * progress, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(knob);
    painter.drawEllipse(centre, KnobDiameter / 2.0, KnobDiameter / 2.0);

    if (!text().isEmpty()) {
        painter.setPen(color("text", look.Text));
        const QRectF textRect(track.right() + TextSpacing, 0, width() - track.right() - TextSpacing,
                              height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    // The switch's whole area takes the pointer, not only the track.
    return rect().contains(pos);
}

void ToggleSwitch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace Qv::Controls::Core
