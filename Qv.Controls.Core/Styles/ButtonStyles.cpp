/*
 * Turns a family's declarative look into sizes, focus behaviour and pixels for push, tool and
 * drop-down buttons. Register hooks a family up twice: class callbacks set or lift widget
 * properties, and a painter draws the widgets that carry the class and match the kind. On each
 * paint the style option and widget flags become a State, Resolve flattens the family's layers
 * into one look, and the presenter, chevron and content are drawn from it. Colours stay theme keys
 * until they are drawn, and running animation values are kept per button in VisualTransitions, so
 * the painter itself holds nothing but its copy of the look.
 */
#include "ButtonStyles.h"

#include "IStylePainter.h"
#include "StyleFamily.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/DropDownButton.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QAbstractButton>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include <memory>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathData;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::WidgetStates;

namespace {

// The chevron of a drop-down toolbar button: a down-pointing V.
const QString ChevronData
    = QStringLiteral("M1939 486L2029 576L1024 1581L19 576L109 486L1024 1401L1939 486Z");
constexpr double ChevronOpenAngle = 180;
// Fixed inset for placing the chevron, separate from the look's stroke width, so the chevron stays
// put when focus thickens the border.
constexpr double BorderWidth = 1;

// An unset value keeps what is there, but a set empty string overwrites it. The menu item family
// relies on this: its pressed layer sets an empty fill to clear the hover fill, while its unset
// stroke leaves the resting one.
void Apply(ButtonLook &look, const ButtonLayer &layer)
{
    if (layer.Fill)
        look.Fill = *layer.Fill;
    if (layer.Stroke)
        look.Stroke = *layer.Stroke;
    if (layer.Text)
        look.Text = *layer.Text;
    if (layer.StrokeWidth)
        look.StrokeWidth = *layer.StrokeWidth;
    if (layer.Weight)
        look.Weight = *layer.Weight;
    if (layer.Opacity)
        look.Opacity = *layer.Opacity;
}

// Draws every button of one family: the presenter (fill, stroke, radius, opacity), the press
// scale about the centre, the drop-down chevron, and the content (an icon or the text).
class ButtonPainter final : public IStylePainter
{
public:
    explicit ButtonPainter(const ButtonFamilyLook &look)
        : m_Look(look)
    { }

    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *) const override
    {
        if (!Owns(widget))
            return false;
        switch (element) {
        case QStyle::CE_PushButton:
            // The cast relies on Owns having matched a kind, so whatever KindOf recognises must
            // derive from QAbstractButton.
            Paint(*option, painter, static_cast<const QAbstractButton *>(widget));
            return true;
        // Nothing is drawn for these two parts, because Paint has already drawn frame and content
        // together.
        case QStyle::CE_PushButtonBevel:
        case QStyle::CE_PushButtonLabel:
            return true;
        default:
            return false;
        }
    }

    // A tool button of the family is drawn as a whole: no menu arrow, no auto-raise frame.
    bool DrawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        if (control != QStyle::CC_ToolButton || !Owns(widget))
            return false;
        Paint(*option, painter, static_cast<const QAbstractButton *>(widget));
        return true;
    }

    std::optional<QSize> SizeFromContents(QStyle::ContentsType type, const QStyleOption *,
                                          const QSize &, const QWidget *widget,
                                          const QStyle *) const override
    {
        // A family without a fixed size, such as the menu item one, gives no answer here; the
        // regular one gives 80 by 26 whatever the text.
        if ((type == QStyle::CT_PushButton || type == QStyle::CT_ToolButton) && Owns(widget)
            && m_Look.Size.isValid())
            return m_Look.Size;
        return std::nullopt;
    }

    void Polish(QWidget *widget) const override
    {
        if (Owns(widget))
            widget->setAttribute(Qt::WA_Hover);
    }

private:
    bool Owns(const QWidget *widget) const
    {
        // KindOf may give no kind, which compares unequal to every kind. Auto-repeat is part of
        // the kind, so switching it on or off changes which families own the button.
        return widget && ButtonStyles::KindOf(widget) == m_Look.Kind
               && StyleClasses::Has(widget, m_Look.StyleClass);
    }

    void Paint(const QStyleOption &option, QPainter *painter, const QAbstractButton *button) const
    {
        const bool enabled = option.state.testFlag(QStyle::State_Enabled);
        ButtonStyles::State state;
        state.Disabled = !enabled;
        state.PointerOver = enabled && option.state.testFlag(QStyle::State_MouseOver);
        // Focus and pressed are not masked by the enabled flag as pointer-over is; the disabled
        // layer is applied last and overrides the values it sets.
        state.Focus = option.state.testFlag(QStyle::State_HasFocus)
                      || WidgetStates::Get(button, WidgetStates::ForcedFocus);
        state.Pressed = option.state.testFlag(QStyle::State_Sunken);
        const ButtonLook look = ButtonStyles::Resolve(m_Look, state);

        VisualTransitions &t = VisualTransitions::Of(button);
        const double scale
            = t.Number(QStringLiteral("pressScale"), state.Pressed ? m_Look.PressScale : 1.0,
                       Transition{ButtonStyles::PressMs, QEasingCurve::OutSine});
        // Only the fill fades; stroke and text colours are resolved directly and change at once.
        const QColor fill
            = t.Color(QStringLiteral("fill"), look.Fill, Transition{m_Look.FillTransitionMs});

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = option.rect;
        // Moving the centre to the origin and back keeps it fixed while scaling. A regular button
        // of 80 by 26 at 0.95 is drawn 76 by 24.7, so 2 px go at the left and right and 0.65 px at
        // the top and bottom.
        if (scale != 1.0) {
            painter->translate(bounds.center());
            painter->scale(scale, scale);
            painter->translate(-bounds.center());
        }
        // setOpacity replaces the painter's value, so the incoming opacity is multiplied in.
        // Everything drawn until restore takes the product, content included: 0.9 for a disabled
        // regular button, 0.44 for a disabled layout button.
        painter->setOpacity(painter->opacity() * (state.Disabled ? m_Look.DisabledOpacity : 1.0)
                            * look.Opacity);
        RoundedFrame::Paint(painter, bounds, m_Look.Corners, fill,
                            VisualTransitions::ResolveColor(look.Stroke), look.StrokeWidth);

        QRectF content = bounds;
        if (m_Look.DropDownChevron) {
            // For a button 42 wide the chevron spans x 29 to 37 (42 - 1 - 4 - 8 = 29), and the
            // content then ends at 25, before padding and border come off.
            const QRectF chevron = PaintChevron(painter, bounds, state, button);
            content.setRight(chevron.left() - ButtonStyles::ChevronRightMargin);
        }
        // Uses the resting border rather than the current one, so the content does not shift when
        // focus widens the stroke to 1.5.
        const double border = m_Look.Rest.StrokeWidth;
        content = content.marginsRemoved(QMarginsF(m_Look.Padding)
                                         + QMarginsF(border, border, border, border));
        // An icon replaces the text altogether. Its own size wins, then the family's, then the
        // button's iconSize.
        if (const auto icon = PathIconStyles::IconOf(button))
            PaintIcon(painter, content, *icon, look, state,
                      icon->Size.isValid()        ? icon->Size
                      : m_Look.IconSize.isValid() ? m_Look.IconSize
                                                  : button->iconSize());
        else
            PaintText(painter, content, button->text(), look, option.fontMetrics);
        painter->restore();
    }

    // Returns the unrotated box, so the space left for the content stays the same while the
    // chevron turns.
    QRectF PaintChevron(QPainter *painter, const QRectF &bounds, ButtonStyles::State state,
                        const QAbstractButton *button) const
    {
        const double size = ButtonStyles::ChevronSize;
        const QRectF box(bounds.right() - BorderWidth - ButtonStyles::ChevronRightMargin - size,
                         bounds.center().y() - size / 2, size, size);
        const double angle = VisualTransitions::Of(button).Number(
            QStringLiteral("chevronAngle"),
            WidgetStates::Get(button, WidgetStates::FlyoutOpen) ? ChevronOpenAngle : 0.0,
            Transition{ButtonStyles::ChevronTurnMs, QEasingCurve::Linear});
        painter->save();
        painter->translate(box.center());
        painter->rotate(angle);
        painter->translate(-box.center());
        PathIconEngine::DrawPath(
            painter, ButtonStyles::DropDownChevron(), box, 0,
            VisualTransitions::ResolveColor(ButtonStyles::ChevronColor(state)));
        painter->restore();
        return box;
    }

    void PaintIcon(QPainter *painter, const QRectF &content, const PathIconSpec &icon,
                   const ButtonLook &look, ButtonStyles::State state, QSize size) const
    {
        QRectF box(QPointF(0, 0), QSizeF(size));
        // The margin moves the icon without shrinking it: the box keeps its size and is centred in
        // the reduced area, so a left margin of 1 shifts it right by half a pixel.
        const QRectF area
            = icon.IsPath ? content.marginsRemoved(QMarginsF(m_Look.PathMargin)) : content;
        box.moveCenter(area.center());
        PathIconStyles::State iconState;
        iconState.IconEnabled = iconState.HostEnabled = !state.Disabled;
        iconState.HostPointerOver = state.PointerOver;
        iconState.HostPressed = state.Pressed;
        QString key = PathIconStyles::ColorKey(m_Look.IconHost, icon.StyleClasses, iconState);
        // An icon without a colour of its own follows the text colour of the resolved state.
        if (key.isEmpty())
            key = look.Text;
        const auto path = ThemeRegistry::Current().Geometry(icon.GeometryKey);
        // A geometry key the current theme does not know draws nothing.
        if (path)
            PathIconEngine::DrawPath(painter, *path, box, 0, VisualTransitions::ResolveColor(key));
    }

    void PaintText(QPainter *painter, const QRectF &content, const QString &text,
                   const ButtonLook &look, const QFontMetrics &) const
    {
        QFont font = painter->font();
        font.setWeight(QFont::Weight(look.Weight));
        painter->setFont(font);
        painter->setPen(VisualTransitions::ResolveColor(look.Text));
        painter->drawText(content,
                          int(m_Look.ContentAlignment) | Qt::TextShowMnemonic | Qt::TextSingleLine,
                          text);
    }

    ButtonFamilyLook m_Look;
};

} // namespace

// Layers stack, so several states can show at once. A run button that is focused and pressed takes
// the 1.5 border from focus, which pressed leaves unset, but the tertiary fill from pressed, which
// replaces the lighter accent set by focus.
ButtonLook ButtonStyles::Resolve(const ButtonFamilyLook &family, State state)
{
    ButtonLook look = family.Rest;
    if (state.PointerOver)
        Apply(look, family.PointerOver);
    if (state.Focus)
        Apply(look, family.Focus);
    if (state.Pressed)
        Apply(look, family.Pressed);
    if (state.Disabled)
        Apply(look, family.Disabled);
    return look;
}

const QPainterPath &ButtonStyles::DropDownChevron()
{
    static const QPainterPath s_Path = PathData::Parse(ChevronData);
    return s_Path;
}

QString ButtonStyles::ChevronColor(State state)
{
    // Tested first because a disabled button can still carry the focus or pressed flag.
    if (state.Disabled)
        return Keys::TextFillColorDisabled;
    if (state.PointerOver || state.Focus || state.Pressed)
        return Keys::TextFillColorPrimary;
    return Keys::TextFillColorSecondary;
}

std::optional<ButtonKind> ButtonStyles::KindOf(const QWidget *widget)
{
    // Tested before auto-repeat is looked at, so a drop-down button keeps its kind even when it
    // repeats. A null widget fails every cast and gives no kind.
    if (qobject_cast<const DropDownButton *>(widget))
        return ButtonKind::DropDownButton;
    // Qt's tool button is the program's toolbar button: it takes the families a button takes.
    if (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget))
        return static_cast<const QAbstractButton *>(widget)->autoRepeat() ? ButtonKind::RepeatButton
                                                                          : ButtonKind::Button;
    return std::nullopt;
}

void ButtonStyles::Register(StyleFamily &family, const ButtonFamilyLook &look)
{
    // Both callbacks capture the look by value, so they do not depend on the caller's reference
    // staying alive.
    family.AddClass(
        look.StyleClass,
        [look](QWidget *widget) {
            // The kind is read when this runs, so a repeat button needs auto-repeat switched on
            // beforehand or its setup is skipped.
            if (KindOf(widget) != look.Kind)
                return;
            if (look.Size.isValid())
                widget->setFixedSize(look.Size);
            widget->setFocusPolicy(look.FocusPolicy);
            widget->setAttribute(Qt::WA_Hover);
            if (look.Stretch)
                widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // The layout can align only a widget it already holds, so the button must have been
            // added to its parent's layout by now.
            if (look.Placement && widget->parentWidget() && widget->parentWidget()->layout())
                widget->parentWidget()->layout()->setAlignment(widget, look.Placement);
        },
        [look](QWidget *widget) {
            if (KindOf(widget) != look.Kind || !look.Size.isValid())
                return;
            // setFixedSize pins both minimum and maximum, so both must be released before a layout
            // can size the button freely again. Families that fixed no size return above, which
            // keeps limits set elsewhere intact.
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
    family.AddPainter(std::make_shared<ButtonPainter>(look));
}

} // namespace Qv::Controls::Core::Styles
