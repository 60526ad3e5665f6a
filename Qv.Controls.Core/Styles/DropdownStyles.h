#pragma once

#include "../Internal/FrameTransition.h"

#include <QStyledItemDelegate>

namespace Qv::Controls::Core {
class Dropdown;
}

namespace Qv::Controls::Core::Styles {

inline constexpr int DropdownFrameTransitionMs = 100;
inline constexpr int DropdownGlyphTurnMs = 150;
inline constexpr int DropdownPopupFadeMs = 150;
inline constexpr int DropdownItemHeight = 26;
inline constexpr double DropdownCornerRadius = 4;
// The box's inner space, left, top, right, bottom; the text sits at its bottom left.
inline constexpr int DropdownPaddingLeft = 7;
inline constexpr int DropdownPaddingTop = 3;
inline constexpr int DropdownPaddingBottom = 4;
// The glyph's column at the right edge of the box.
inline constexpr int DropdownGlyphColumnWidth = 28;
inline constexpr int DropdownGlyphSize = 12;
inline constexpr int DropdownItemPaddingLeft = 10;

// The states of the box that change its look.
struct DropdownState
{
    bool Disabled = false;
    bool PointerOver = false;
    bool Focused = false;
    bool FocusVisible = false;
    // Open, or just closed and holding its accent until the focus has settled.
    bool AccentHold = false;
};

// The resolved look of the box: its frame, the text's and the glyph's colour keys.
struct DropdownBoxLook
{
    Internal::FrameLook Frame;
    QString Text;
    QString Glyph;

    friend bool operator==(const DropdownBoxLook &, const DropdownBoxLook &) = default;
};
// Later rows win: pointer over, then focus, the open list and the accent hold, then the
// keyboard-focus ring, then disabled over everything.
DropdownBoxLook ResolveDropdownBox(const DropdownState &state);

// The look of one row of the open list: a fill (with its opacity) behind the primary text.
struct DropdownItemLook
{
    QString Fill;
    double FillOpacity = 0.0;
    QString Text;

    friend bool operator==(const DropdownItemLook &, const DropdownItemLook &) = default;
};
// The highlighted row takes the light accent at 0.6, hovered or not; a hovered row the subtle
// fill; any other none.
DropdownItemLook ResolveDropdownItem(bool pointerOver, bool highlighted);

// Draws the box: the frame, the text at the bottom left and the chevron turned by the angle.
void PaintDropdownBox(QPainter *painter, const QRect &rect, const Internal::FrameColors &frame,
                      const QColor &textColor, const QColor &glyphColor, const QString &text,
                      const QFont &font, double glyphAngle);

// Draws the rows of a dropdown's list: 26 px high, text 10 px in from the left and centred
// vertically, no text while the dropdown is locked.
class DropdownItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    DropdownItemDelegate(Qv::Controls::Core::Dropdown *owner, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Qv::Controls::Core::Dropdown *m_Owner;
};

} // namespace Qv::Controls::Core::Styles
