#include "ComboBoxStyles.h"

#include "ButtonStyles.h"
#include "FieldFramePainter.h"
#include "IStylePainter.h"
#include "StyleSetRegistrations.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>

#include <memory>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;

namespace {

bool Owns(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget)
           && StyleClasses::Has(widget, ComboBoxStyles::StyleClass);
}

QRect ArrowRect(const QRect &rect)
{
    return QRect(rect.right() - ComboBoxStyles::ArrowAreaWidth, rect.top() + 1,
                 ComboBoxStyles::ArrowAreaWidth, rect.height() - 2);
}

QRect EditRect(const QRect &rect)
{
    return QRect(rect.left() + 1 + ComboBoxStyles::PaddingLeft,
                 rect.top() + 1 + ComboBoxStyles::PaddingTop,
                 ArrowRect(rect).left() - rect.left() - 1 - ComboBoxStyles::PaddingLeft,
                 rect.height() - 2 - ComboBoxStyles::PaddingTop - ComboBoxStyles::PaddingBottom);
}

class ComboBoxPainter final : public IStylePainter
{
public:
    bool DrawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        if (control != QStyle::CC_ComboBox || !Owns(widget))
            return false;
        const FieldFramePainter::State state = FieldFramePainter::StateOf(*option, widget);
        FieldFramePainter::Paint(painter, option->rect, widget, FieldFramePainter::RegularField(),
                                 state);
        const QPainterPath &chevron = ButtonStyles::DropDownChevron();
        const double height = ComboBoxStyles::ChevronWidth * chevron.boundingRect().height()
                              / chevron.boundingRect().width();
        QRectF box(0, 0, ComboBoxStyles::ChevronWidth, height);
        box.moveCenter(QRectF(ArrowRect(option->rect)).center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        PathIconEngine::DrawPath(
            painter, chevron, box, 0,
            VisualTransitions::ResolveColor(state.Disabled ? Keys::TextFillColorDisabled
                                                           : Keys::TextFillColorSecondary));
        painter->restore();
        return true;
    }

    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *) const override
    {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (element != QStyle::CE_ComboBoxLabel || !combo || !Owns(widget))
            return false;
        if (combo->editable)
            return true;
        const bool enabled = option->state.testFlag(QStyle::State_Enabled);
        painter->save();
        painter->setPen(VisualTransitions::ResolveColor(enabled ? Keys::TextFillColorPrimary
                                                                : Keys::TextFillColorDisabled));
        const QRect text = EditRect(option->rect);
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
            option->fontMetrics.elidedText(combo->currentText, Qt::ElideRight, text.width()));
        painter->restore();
        return true;
    }

    std::optional<QRect> SubControlRect(QStyle::ComplexControl control,
                                        const QStyleOptionComplex *option,
                                        QStyle::SubControl subControl, const QWidget *widget,
                                        const QStyle *) const override
    {
        if (control != QStyle::CC_ComboBox || !Owns(widget))
            return std::nullopt;
        switch (subControl) {
        case QStyle::SC_ComboBoxArrow:
            return ArrowRect(option->rect);
        case QStyle::SC_ComboBoxEditField:
            return EditRect(option->rect);
        case QStyle::SC_ComboBoxFrame:
            return option->rect;
        default:
            return std::nullopt;
        }
    }
};

} // namespace

void RegisterComboBoxStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QComboBox[styleClass~="regularComboBox"] { color: ${TextFillColorPrimary}; }
QComboBox[styleClass~="regularComboBox"]:disabled { color: ${TextFillColorDisabled}; }
)"));
    family.AddClass(
        ComboBoxStyles::StyleClass,
        [](QWidget *widget) {
            if (!qobject_cast<QComboBox *>(widget))
                return;
            widget->setFixedHeight(
                int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight));
            widget->setAttribute(Qt::WA_Hover);
            widget->setFocusPolicy(Qt::StrongFocus);
        },
        [](QWidget *widget) {
            if (!qobject_cast<QComboBox *>(widget))
                return;
            widget->setMinimumHeight(0);
            widget->setMaximumHeight(QWIDGETSIZE_MAX);
        });
    family.AddPainter(std::make_shared<ComboBoxPainter>());
}

} // namespace Qv::Controls::Core::Styles
