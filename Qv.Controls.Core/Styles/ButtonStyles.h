#pragma once

#include "PathIconStyles.h"
#include "RoundedFrame.h"

#include <QFont>
#include <QMargins>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

class StyleFamily;

// What a button's presenter shows: fill, stroke and text colour keys (empty: transparent), the
// stroke width, the text weight and the presenter's own opacity.
struct ButtonLook
{
    QString Fill;
    QString Stroke;
    QString Text;
    double StrokeWidth = 1;
    int Weight = 400;
    double Opacity = 1;

    bool operator==(const ButtonLook &) const = default;
};

// What one state sets; unset values keep those of the states below it.
struct ButtonLayer
{
    std::optional<QString> Fill;
    std::optional<QString> Stroke;
    std::optional<QString> Text;
    std::optional<double> StrokeWidth;
    std::optional<int> Weight;
    std::optional<double> Opacity;
};

// The kind of control a family's selectors name: a family styles only its own kind.
enum class ButtonKind { Button, RepeatButton, DropDownButton };

// One button family, resolved: the class, sizes, the resting look and what each state changes
// (pointer-over, focus, pressed and disabled, applied in that order, so a later state wins),
// the press scale and the icon it sizes and colours.
struct ButtonFamilyLook
{
    QString StyleClass;
    ButtonKind Kind = ButtonKind::Button;
    // Fixed size when the class arrives; an invalid size leaves the size alone.
    QSize Size;
    QMargins Padding;
    RoundedFrame::Corners Corners;
    ButtonLook Rest;
    ButtonLayer PointerOver;
    ButtonLayer Focus;
    ButtonLayer Pressed;
    ButtonLayer Disabled;
    // The whole button shrinks about its centre while pressed, easing over 75 ms (sine out).
    double PressScale = 1;
    // The whole button's opacity when disabled (content included).
    double DisabledOpacity = 1;
    // An icon as content: its box, the margin of a plain path, and whose colours it takes.
    QSize IconSize;
    QMargins PathMargin;
    PathIconStyles::Host IconHost = PathIconStyles::Host::Uncoloured;
    Qt::FocusPolicy FocusPolicy = Qt::StrongFocus;
    Qt::Alignment ContentAlignment = Qt::AlignCenter;
    // Where the button places itself in the space its parent gives it (none: the layout's say).
    Qt::Alignment Placement;
    // The presenter's fill fades over this time (0: changes at once).
    int FillTransitionMs = 0;
    // The drop-down chevron at the right, turning while the flyout is open.
    bool DropDownChevron = false;
    // The button stretches both ways in the space its parent gives it.
    bool Stretch = false;
};

// The button families and their resolved looks.
class ButtonStyles final
{
public:
    static constexpr int PressMs = 75;
    static constexpr int ChevronTurnMs = 150;
    static constexpr int ChevronSize = 8;
    static constexpr int ChevronRightMargin = 4;

    struct State
    {
        bool PointerOver = false;
        bool Focus = false;
        bool Pressed = false;
        bool Disabled = false;
    };

    static ButtonLook Resolve(const ButtonFamilyLook &family, State state);

    static const ButtonFamilyLook &Regular();
    static const ButtonFamilyLook &Repeat();
    static const ButtonFamilyLook &Run();
    static const ButtonFamilyLook &Inline();
    static const ButtonFamilyLook &Layout();
    static const ButtonFamilyLook &TextBoxButton();
    static const ButtonFamilyLook &Toolbar();
    static const ButtonFamilyLook &DropDownToolbar();
    static const ButtonFamilyLook &Edit();
    static const ButtonFamilyLook &MenuItemButton();

    // The kind of button the widget is, if any.
    static std::optional<ButtonKind> KindOf(const QWidget *widget);
    // The filled down-pointing chevron of drop-down buttons and combo boxes.
    static const QPainterPath &DropDownChevron();
    // The drop-down chevron's colour key in a state.
    static QString ChevronColor(State state);

    // Adds the family to a style file: its class (sizes, focus policy, placement) and its painter.
    static void Register(StyleFamily &family, const ButtonFamilyLook &look);
};

} // namespace Qv::Controls::Core::Styles
