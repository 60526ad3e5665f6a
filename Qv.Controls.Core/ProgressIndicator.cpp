#include "ProgressIndicator.h"

#include "Internal/FrameTransition.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::ThemeRegistry;

namespace {

constexpr double BarCornerRadius = 3;
// The percentage's margins over the bar: left, top, right, bottom.
constexpr int TextMarginTop = 1;
constexpr int TextMarginBottom = 2;

} // namespace

ProgressIndicator::ProgressIndicator(QWidget *parent)
    : QWidget(parent)
    , m_Opacity(new Internal::ValueTransition(this, FadeMs, 0.0))
{
    setObjectName(QStringLiteral("ProgressIndicatorControl"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(BarHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressIndicator::SetIsRunning(bool running)
{
    if (running == m_IsRunning)
        return;
    m_IsRunning = running;
    m_Opacity->SetTarget(running ? 1.0 : 0.0);
}

void ProgressIndicator::SetPercentComplete(int percent)
{
    if (percent == m_PercentComplete)
        return;
    m_PercentComplete = percent;
    update();
}

double ProgressIndicator::ContentOpacity() const
{
    return m_Opacity->Value();
}

double ProgressIndicator::FillFraction(int percent)
{
    return std::clamp(percent, 0, 100) / 100.0;
}

QString ProgressIndicator::PercentText(int percent)
{
    return QString::number(percent);
}

QSize ProgressIndicator::sizeHint() const
{
    return {BarLeftMargin + BarWidth, BarHeight};
}

QSize ProgressIndicator::minimumSizeHint() const
{
    return sizeHint();
}

void ProgressIndicator::paintEvent(QPaintEvent *)
{
    const double opacity = ContentOpacity();
    if (opacity <= 0.0)
        return;
    const ThemeRegistry &registry = ThemeRegistry::Current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    const QRectF bar(BarLeftMargin, 0, width() - BarLeftMargin, BarHeight);
    const QRectF inner
        = bar.adjusted(BarBorderWidth, BarBorderWidth, -BarBorderWidth, -BarBorderWidth);
    const double fraction = FillFraction(m_PercentComplete);
    const QRectF fill(inner.topLeft(), QSizeF(inner.width() * fraction, inner.height()));
    if (fraction > 0.0) {
        QPainterPath clip;
        clip.addRoundedRect(inner, BarCornerRadius - 1, BarCornerRadius - 1);
        painter.save();
        painter.setClipPath(clip);
        painter.fillRect(fill, registry.Color(QStringLiteral("SystemAccentColorLight2")));
        painter.restore();
    }
    QPen border(registry.Color(QStringLiteral("ControlStrokeColorDefault")), BarBorderWidth);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    const double half = BarBorderWidth / 2.0;
    painter.drawRoundedRect(bar.adjusted(half, half, -half, -half), BarCornerRadius,
                            BarCornerRadius);

    QFont font = this->font();
    font.setPixelSize(TextPixelSize);
    painter.setFont(font);
    painter.setOpacity(opacity * TextOpacity);
    const QRectF textArea = bar.adjusted(0, TextMarginTop, 0, -TextMarginBottom);
    const QString text = PercentText(m_PercentComplete) + QLatin1Char('%');
    // Over the fill the figures take the ink made for the solid accent (the primary text of the
    // dark variant cannot be read on its orange); beside it, the primary text.
    const double split = fraction > 0.0 ? fill.right() : bar.left();
    const QRectF whole(QPointF(0, 0), QSizeF(size()));
    for (const auto &[part, key] :
         {std::pair(whole.adjusted(0, 0, split - whole.right(), 0),
                    QStringLiteral("TextOnAccentFillColorSelectedText")),
          std::pair(whole.adjusted(split, 0, 0, 0), QStringLiteral("TextFillColorPrimary"))}) {
        if (part.width() <= 0)
            continue;
        painter.save();
        painter.setClipRect(part);
        painter.setPen(registry.Color(key));
        painter.drawText(textArea, Qt::AlignCenter, text);
        painter.restore();
    }
}

} // namespace Qv::Controls::Core
