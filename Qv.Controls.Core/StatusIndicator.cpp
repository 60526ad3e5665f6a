#include "StatusIndicator.h"

#include "Internal/FrameTransition.h"
#include "Internal/StatusLamp.h"
#include "Styles/StatusIndicatorStyles.h"

#include <Qv.Platform.Widgets/OpacityEffect.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QHBoxLayout>
#include <QLabel>

namespace Qv::Controls::Core {

namespace {

using Stop = StatusIndicator::GradientStop;

QColor Argb(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// The label's margin (5, 0, 0, 1) and padding (2) together.
constexpr int LabelLeft = 7;
constexpr int LabelTop = 2;
constexpr int LabelRight = 2;
constexpr int LabelBottom = 3;

} // namespace

StatusIndicator::StatusIndicator(QWidget *parent)
    : QWidget(parent)
    , m_Lamp(new Internal::StatusLamp(this))
    , m_Label(new QLabel(this))
    , m_Fade(new Internal::ValueTransition(this, Styles::StatusIndicatorFadeMs, 1.0))
{
    setObjectName(QStringLiteral("StatusIndicatorControl"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_Lamp, 0, Qt::AlignCenter);
    layout->addWidget(m_Label, 0, Qt::AlignVCenter);
    m_Label->setObjectName(QStringLiteral("StatusIndicatorText"));
    m_Label->setTextFormat(Qt::PlainText);
    m_Label->setContentsMargins(LabelLeft, LabelTop, LabelRight, LabelBottom);
    m_Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetSize(DefaultSize);
    connect(m_Fade, &Internal::ValueTransition::ValueChanged, this, &StatusIndicator::ApplyOpacity);
}

QWidget *StatusIndicator::Lamp() const
{
    return m_Lamp;
}

void StatusIndicator::SetStatus(std::optional<bool> status)
{
    if (status == m_Status)
        return;
    m_Status = status;
    m_Lamp->SetStatus(status);
}

QString StatusIndicator::Text() const
{
    return m_Label->text();
}

void StatusIndicator::SetText(const QString &text)
{
    m_Label->setText(text);
}

void StatusIndicator::SetSize(int size)
{
    m_Size = size;
    m_Lamp->setFixedSize(size, size);
}

void StatusIndicator::SetVisible(bool visible)
{
    m_Visible = visible;
    m_Lamp->setVisible(visible);
    m_Label->setVisible(visible);
}

void StatusIndicator::SetIndicatorOpacity(double opacity)
{
    m_Opacity = opacity;
    if (Qv::Platform::Widgets::StyleClasses::Has(this, Styles::FadingStatusIndicatorClass))
        m_Fade->SetTarget(opacity);
    else
        m_Fade->Jump(opacity);
}

void StatusIndicator::ApplyOpacity(double opacity)
{
    Qv::Platform::Widgets::SetEffectOpacity(this, opacity);
}

StatusIndicator::LampPalette StatusIndicator::PaletteFor(std::optional<bool> status)
{
    if (!status)
        return {{{0, Argb(0xFFFFA500)}, {0.2, Argb(0xFFFFA500)}, {1, Argb(0xFFFFF1BD)}},
                {{0, Argb(0xFFFFA500)},
                 {0.4, Argb(0xFFFFA500)},
                 {0.5, Argb(0xFFFFF6D5)},
                 {0.6, Argb(0xFFFFEA97)},
                 {1, Argb(0xFFFFCC00)}},
                false};
    if (*status)
        return {{{0, Argb(0xFF008000)}, {0.2, Argb(0xFF008000)}, {1, Argb(0xFF98FB98)}},
                {{0, Argb(0xFF008000)},
                 {0.4, Argb(0xFF98FB98)},
                 {0.5, Argb(0xFF98FB98)},
                 {0.6, Argb(0xFF98FB98)},
                 {1, Argb(0xFF008000)}},
                false};
    return {{{0, Argb(0xFFFF0000)}, {0.2, Argb(0xFFEA6038)}, {1, Argb(0xFFFDEACA)}},
            {{0, Argb(0xEEF0906A)},
             {0.4, Argb(0xEEFEFCDD)},
             {0.5, Argb(0xFFFEFCDD)},
             {0.6, Argb(0xEEFEFCDD)},
             {1, Argb(0xEEF0906A)}},
            true};
}

StatusIndicator::LampPalette StatusIndicator::Blend(const LampPalette &from, const LampPalette &to,
                                                    double progress)
{
    auto blendStops = [progress](const std::vector<Stop> &a, const std::vector<Stop> &b) {
        if (a.size() != b.size())
            return b;
        std::vector<Stop> mixed;
        for (std::size_t i = 0; i < b.size(); ++i)
            mixed.push_back(
                {b[i].At, Internal::FrameTransition::Blend(a[i].Color, b[i].Color, progress)});
        return mixed;
    };
    // The glow has no transition of its own: it shows or hides with the new state.
    return {blendStops(from.Filling, to.Filling), blendStops(from.Flare, to.Flare), to.Bloom};
}

} // namespace Qv::Controls::Core
