#include "CheckBoxStyles.h"

#include "IStylePainter.h"
#include "RoundedFrame.h"
#include "StyleSetRegistrations.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>

#include <QCheckBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <memory>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathData;
using Qv::Platform::Widgets::PathIconEngine;

namespace {

// The platform's check mark.
const QString TickData = QStringLiteral(
    "M5.5 10.586 1.707 6.793A1 1 0 0 0 .293 8.207l4.5 4.5a1 1 0 0 0 1.414 0l11-11A1 1 0 0 0 "
    "15.793.293L5.5 10.586Z");

const QPainterPath &Tick()
{
    static const QPainterPath s_Path = PathData::Parse(TickData);
    return s_Path;
}

class CheckBoxPainter final : public IStylePainter
{
public:
    bool DrawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        if (element == QStyle::PE_IndicatorItemViewItemCheck)
            return DrawItemCheck(*option, painter);
        if (element != QStyle::PE_IndicatorCheckBox || !qobject_cast<const QCheckBox *>(widget))
            return false;
        const FieldFramePainter::State frame = FieldFramePainter::StateOf(*option, widget);
        const CheckBoxStyles::State state{frame.PointerOver, frame.Focus, frame.Disabled};
        const QRectF box(option->rect.left(),
                         option->rect.center().y() + 1 - CheckBoxStyles::BoxSize / 2.0,
                         CheckBoxStyles::BoxSize, CheckBoxStyles::BoxSize);
        FieldFramePainter::Paint(painter, box, widget, CheckBoxStyles::Box(), frame);

        VisualTransitions &t = VisualTransitions::Of(widget);
        const bool on = option->state.testFlag(QStyle::State_On);
        const bool partial = option->state.testFlag(QStyle::State_NoChange);
        const QColor color = t.Color(QStringLiteral("glyph"), CheckBoxStyles::GlyphColor(state),
                                     Transition{CheckBoxStyles::GlyphColorMs});
        const double opacity = t.Number(QStringLiteral("glyphOpacity"), on || partial ? 1.0 : 0.0,
                                        Transition{CheckBoxStyles::GlyphOpacityMs});
        // The last mark shown stays while it fades out.
        const char *lastPartial = "qvCheckMarkPartial";
        if (on || partial)
            const_cast<QWidget *>(widget)->setProperty(lastPartial, partial);
        if (opacity <= 0)
            return true;
        painter->save();
        painter->setOpacity(painter->opacity() * opacity);
        if (partial || (!on && widget->property(lastPartial).toBool())) {
            QRectF square(0, 0, CheckBoxStyles::IndeterminateSize,
                          CheckBoxStyles::IndeterminateSize);
            square.moveCenter(box.center());
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillRect(square, color);
        } else {
            const QRectF bounds = Tick().boundingRect();
            const double height = CheckBoxStyles::TickWidth * bounds.height() / bounds.width();
            QRectF glyph(0, 0, CheckBoxStyles::TickWidth, height);
            glyph.moveCenter(box.center());
            PathIconEngine::DrawPath(painter, Tick(), glyph, 0, color);
        }
        painter->restore();
        return true;
    }

    // A row's check box in a list or grid: the check box's colours for the row's state, at once
    // (a view holds many boxes, and the row's own shade already follows the pointer).
    static bool DrawItemCheck(const QStyleOption &option, QPainter *painter)
    {
        FieldFramePainter::State frame;
        frame.Disabled = !option.state.testFlag(QStyle::State_Enabled);
        frame.PointerOver = !frame.Disabled && option.state.testFlag(QStyle::State_MouseOver);
        const FieldFramePainter::Look look
            = FieldFramePainter::Resolve(CheckBoxStyles::Box(), frame);
        const double size = std::min(option.rect.width(), option.rect.height());
        QRectF box(0, 0, size, size);
        box.moveCenter(QRectF(option.rect).center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        RoundedFrame::Paint(painter, box, FieldFramePainter::CornerRadius,
                            VisualTransitions::ResolveColor(look.Fill),
                            VisualTransitions::ResolveColor(look.Stroke), look.StrokeWidth);
        const QColor color = VisualTransitions::ResolveColor(
            CheckBoxStyles::GlyphColor({frame.PointerOver, false, frame.Disabled}));
        if (option.state.testFlag(QStyle::State_NoChange)) {
            const double side = CheckBoxStyles::IndeterminateSize * size / CheckBoxStyles::BoxSize;
            QRectF square(0, 0, side, side);
            square.moveCenter(box.center());
            painter->fillRect(square, color);
        } else if (option.state.testFlag(QStyle::State_On)) {
            const QRectF bounds = Tick().boundingRect();
            const double width = CheckBoxStyles::TickWidth * size / CheckBoxStyles::BoxSize;
            QRectF glyph(0, 0, width, width * bounds.height() / bounds.width());
            glyph.moveCenter(box.center());
            PathIconEngine::DrawPath(painter, Tick(), glyph, 0, color);
        }
        painter->restore();
        return true;
    }

    std::optional<int> PixelMetric(QStyle::PixelMetric metric, const QStyleOption *,
                                   const QWidget *widget) const override
    {
        if (!qobject_cast<const QCheckBox *>(widget))
            return std::nullopt;
        switch (metric) {
        case QStyle::PM_IndicatorWidth:
        case QStyle::PM_IndicatorHeight:
            return CheckBoxStyles::BoxSize;
        case QStyle::PM_CheckBoxLabelSpacing:
            return CheckBoxStyles::LabelSpacing;
        default:
            return std::nullopt;
        }
    }

    std::optional<QSize> SizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                          const QSize &contents, const QWidget *widget,
                                          const QStyle *style) const override
    {
        const auto *proxy = qobject_cast<const QProxyStyle *>(style);
        if (type != QStyle::CT_CheckBox || !proxy || !qobject_cast<const QCheckBox *>(widget))
            return std::nullopt;
        QSize size = proxy->baseStyle()->sizeFromContents(type, option, contents, widget);
        size.setHeight(std::max(size.height(), CheckBoxStyles::MinHeight));
        return size;
    }

    void Polish(QWidget *widget) const override
    {
        if (qobject_cast<QCheckBox *>(widget))
            widget->setAttribute(Qt::WA_Hover);
    }
};

} // namespace

const FieldFramePainter::Table &CheckBoxStyles::Box()
{
    static const FieldFramePainter::Table s_Table = [] {
        FieldFramePainter::Table table{
            {Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, 1},
            {Keys::ControlFillColorSecondary, Keys::ControlStrokeColorSecondary, std::nullopt},
            {},
            {Keys::ControlFillColorDefault, Keys::SystemAccentColor, 1.5},
            {Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, 1},
            {},
        };
        table.TransitionMs = BoxTransitionMs;
        return table;
    }();
    return s_Table;
}

QString CheckBoxStyles::GlyphColor(State state)
{
    if (state.Disabled)
        return Keys::ControlStrokeColorSecondary;
    return state.PointerOver ? Keys::TextFillColorSecondary : Keys::TextFillColorTertiary;
}

// Check boxes take their look without a class; their text stays primary even when disabled.
void RegisterCheckBoxStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QCheckBox, QCheckBox:disabled { color: ${TextFillColorPrimary}; }
)"));
    family.AddPainter(std::make_shared<CheckBoxPainter>());
}

} // namespace Qv::Controls::Core::Styles
