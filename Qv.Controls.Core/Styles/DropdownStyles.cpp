#include "DropdownStyles.h"

#include "../Dropdown.h"
#include "RoundedFrame.h"
#include "StyleSetRegistrations.h"

#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QPainter>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::ThemeRegistry;

DropdownBoxLook ResolveDropdownBox(const DropdownState &state)
{
    DropdownBoxLook look{{QStringLiteral("ControlFillColorDefault"),
                          QStringLiteral("ControlStrokeColorDefault"), 1.0},
                         QStringLiteral("TextFillColorPrimary"),
                         QStringLiteral("TextFillColorPrimary")};
    if (state.PointerOver)
        look.Frame = {QStringLiteral("ControlFillColorSecondary"),
                      QStringLiteral("ControlStrokeColorSecondary"), 1.0};
    if (state.Focused || state.AccentHold || state.FocusVisible)
        look.Frame
            = {QStringLiteral("ControlFillColorDefault"), QStringLiteral("SystemAccentColor"), 1.5};
    if (state.Disabled) {
        look.Frame = {QStringLiteral("ControlFillColorDisabled"),
                      QStringLiteral("ControlStrokeColorDisabled"), 1.0};
        look.Text = QStringLiteral("TextFillColorLockedField");
        look.Glyph = QStringLiteral("TextFillColorDisabled");
    }
    return look;
}

DropdownItemLook ResolveDropdownItem(bool pointerOver, bool highlighted)
{
    if (highlighted)
        return {QStringLiteral("SystemAccentColorLight2"), 0.6,
                QStringLiteral("TextFillColorPrimary")};
    if (pointerOver)
        return {QStringLiteral("SubtleFillColorSecondary"), 1.0,
                QStringLiteral("TextFillColorPrimary")};
    return {QStringLiteral("SubtleFillColorSecondary"), 0.0,
            QStringLiteral("TextFillColorPrimary")};
}

void PaintDropdownBox(QPainter *painter, const QRect &rect, const Internal::FrameColors &frame,
                      const QColor &textColor, const QColor &glyphColor, const QString &text,
                      const QFont &font, double glyphAngle)
{
    RoundedFrame::Paint(painter, rect, DropdownCornerRadius, frame.Fill, frame.Stroke,
                        frame.Thickness);
    const QRect textRect = rect.adjusted(DropdownPaddingLeft, DropdownPaddingTop,
                                         -DropdownGlyphColumnWidth, -DropdownPaddingBottom);
    painter->setFont(font);
    painter->setPen(textColor);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    const auto chevron = ThemeRegistry::Current().Geometry(QStringLiteral("ChevronPathDataDown"));
    if (!chevron)
        return;
    const QPointF centre(rect.right() + 1 - DropdownGlyphColumnWidth / 2.0,
                         rect.center().y() + 0.5);
    painter->save();
    painter->translate(centre);
    painter->rotate(glyphAngle);
    const double half = DropdownGlyphSize / 2.0;
    Qv::Platform::Widgets::PathIconEngine::DrawPath(
        painter, *chevron, QRectF(-half, -half, 2 * half, 2 * half), 0, glyphColor);
    painter->restore();
}

DropdownItemDelegate::DropdownItemDelegate(Qv::Controls::Core::Dropdown *owner, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_Owner(owner)
{ }

void DropdownItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const ThemeRegistry &registry = ThemeRegistry::Current();
    const DropdownItemLook look = ResolveDropdownItem(option.state & QStyle::State_MouseOver,
                                                      option.state & QStyle::State_Selected);
    painter->save();
    if (look.FillOpacity > 0.0) {
        painter->setOpacity(look.FillOpacity);
        painter->fillRect(option.rect, registry.Color(look.Fill));
        painter->setOpacity(1.0);
    }
    if (!m_Owner->IsLocked()) {
        painter->setFont(option.font);
        painter->setPen(registry.Color(look.Text));
        const QRect textRect
            = option.rect.adjusted(DropdownItemPaddingLeft, 0, -DropdownItemPaddingLeft, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, textRect.width()));
    }
    painter->restore();
}

QSize DropdownItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(DropdownItemHeight);
    return size;
}

void RegisterDropdownStyles(StyleFamily &family)
{
    // The open list: its frame and the background behind the rows; the rows paint themselves.
    family.AddSheet(QStringLiteral(R"(
QFrame#PopupBorder {
    background-color: ${ComboBoxDropDownBackground};
    border: 1px solid ${ComboBoxDropDownBorderBrush};
}
QListView#DropdownList {
    background-color: transparent;
    border: none;
    outline: 0px;
}
)"));
}

} // namespace Qv::Controls::Core::Styles
