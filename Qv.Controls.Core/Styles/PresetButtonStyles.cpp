#include "PresetButtonStyles.h"

#include "RoundedFrame.h"
#include "StyleSetRegistrations.h"

#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::ThemeRegistry;

PresetButtonLook ResolvePresetButton(const PresetButtonState &state)
{
    PresetButtonLook look{{QStringLiteral("ControlFillColorDefault"),
                           QStringLiteral("ControlStrokeColorDefault"), 1.0},
                          QStringLiteral("TextFillColorPrimary"),
                          1.0,
                          1.0};
    if (state.Pressed)
        look.Scale = PresetButtonPressedScale;
    if (state.PointerOver)
        look.Frame = {QStringLiteral("ControlFillColorSecondary"),
                      QStringLiteral("ControlStrokeColorSecondary"), 1.0};
    // With focus the frame takes the primary text colour at 1.5 px: the secondary stroke hardly
    // differs from the resting one (least of all in the dark variant), nor does the accent in
    // lightness, and the button is too narrow to show focus any other way.
    if (state.Focused)
        look.Frame = {QStringLiteral("ControlFillColorSecondary"),
                      QStringLiteral("TextFillColorPrimary"), 1.5};
    if (state.Disabled) {
        look.Frame = {QStringLiteral("ControlFillColorDisabled"),
                      QStringLiteral("ControlStrokeColorDisabled"), 1.0};
        look.Foreground = QStringLiteral("TextFillColorDisabled");
        look.Opacity = PresetButtonDisabledOpacity;
    }
    return look;
}

PresetButton::PresetButton(QWidget *parent)
    : QPushButton(parent)
    , m_Frame(new Internal::FrameTransition(this, PresetButtonTransitionMs))
    , m_Scale(new Internal::ValueTransition(this, PresetButtonTransitionMs, 1.0))
{
    setAttribute(Qt::WA_Hover);
    setFixedWidth(PresetButtonWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    UpdateLook();
}

PresetButtonState PresetButton::CurrentState() const
{
    return {!isEnabled(), testAttribute(Qt::WA_UnderMouse), hasFocus(), isDown()};
}

QSize PresetButton::sizeHint() const
{
    return {PresetButtonWidth, height()};
}

QSize PresetButton::minimumSizeHint() const
{
    return {PresetButtonWidth, PresetButtonGlyphHeight};
}

bool PresetButton::event(QEvent *event)
{
    const bool handled = QPushButton::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        UpdateLook();
        break;
    default:
        break;
    }
    return handled;
}

void PresetButton::UpdateLook()
{
    const PresetButtonLook look = ResolvePresetButton(CurrentState());
    m_Frame->SetLook(look.Frame);
    m_Scale->SetTarget(look.Scale);
    update();
}

void PresetButton::paintEvent(QPaintEvent *)
{
    const PresetButtonLook look = ResolvePresetButton(CurrentState());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The press scale follows a sine ease-out.
    const double progress = (1.0 - m_Scale->Value()) / (1.0 - PresetButtonPressedScale);
    const double eased = QEasingCurve(QEasingCurve::OutSine).valueForProgress(progress);
    const double scale = 1.0 - eased * (1.0 - PresetButtonPressedScale);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.setOpacity(look.Opacity);
    RoundedFrame::Paint(&painter, rect(), PresetButtonCornerRadius, m_Frame->Colors().Fill,
                        m_Frame->Colors().Stroke, m_Frame->Colors().Thickness);
    const auto chevron = ThemeRegistry::Current().Geometry(QStringLiteral("ChevronPathDataRight"));
    if (!chevron)
        return;
    const QRectF content = QRectF(rect()).adjusted(PresetButtonPaddingLeft, 0, 0, 0);
    const QRectF glyph(content.center().x() - PresetButtonGlyphWidth / 2.0,
                       content.center().y() - PresetButtonGlyphHeight / 2.0, PresetButtonGlyphWidth,
                       PresetButtonGlyphHeight);
    Qv::Platform::Widgets::PathIconEngine::DrawPath(
        &painter, *chevron, glyph, 0,
        ThemeRegistry::Current().Color(QStringLiteral("TextFillColorPrimary")));
}

// The button paints itself and the presets menu's entries are menu entries of a kind of their own
// (MenuItemStyles): no sheet rule may reach them, or Qt's sheet drawing would take the entries
// over and drop their highlight.
void RegisterPresetButtonStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
