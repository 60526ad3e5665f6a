#include "ThemeSwitch.h"

#include "Styles/RoundedFrame.h"
#include "Styles/ThemeSwitchStyles.h"
#include "Styles/VisualTransitions.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QPainter>

#include <algorithm>

namespace Qv::Controls::Core {

using Styles::ThemeSwitchStyles;
using Styles::Transition;
using Styles::VisualTransitions;

ThemeSwitch::ThemeSwitch(QWidget *parent)
    : ToggleSwitch(parent)
{
    setObjectName(QStringLiteral("ThemeSwitch"));
    Qv::Platform::Widgets::StyleClasses::Add(this, ThemeSwitchStyles::StyleClass);
}

QSize ThemeSwitch::TrackSize() const
{
    return {ThemeSwitchStyles::TrackWidth, ThemeSwitchStyles::TrackHeight};
}

void ThemeSwitch::paintEvent(QPaintEvent *)
{
    const QString key = ThemeSwitchStyles::Resolve({underMouse(), !isEnabled()});
    // The colour eases over 200 ms; the icon changes at once.
    const QColor color = VisualTransitions::Of(this).Color(
        QStringLiteral("themeSwitch"), key,
        Transition{ThemeSwitchStyles::ColorTransitionMs, QEasingCurve::Linear});
    const QRectF track = TrackRect();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Styles::RoundedFrame::Paint(&painter, track, ThemeSwitchStyles::TrackCornerRadius,
                                Qt::transparent, color, ThemeSwitchStyles::TrackStrokeWidth);

    const QPainterPath &icon
        = isChecked() ? ThemeSwitchStyles::SunGeometry() : ThemeSwitchStyles::MoonGeometry();
    const QRectF bounds = icon.boundingRect();
    const double scale = ThemeSwitchStyles::IconSize / std::max(bounds.width(), bounds.height());
    painter.translate(track.center());
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(icon);
}

} // namespace Qv::Controls::Core
