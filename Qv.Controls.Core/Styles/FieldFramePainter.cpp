#include "FieldFramePainter.h"

#include "RoundedFrame.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QStyleOption>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::WidgetStates;

namespace {

void Apply(FieldFramePainter::Look &look, const FieldFramePainter::Layer &layer)
{
    if (layer.Fill)
        look.Fill = *layer.Fill;
    if (layer.Stroke)
        look.Stroke = *layer.Stroke;
    if (layer.StrokeWidth)
        look.StrokeWidth = *layer.StrokeWidth;
}

} // namespace

FieldFramePainter::State FieldFramePainter::StateOf(const QStyleOption &option,
                                                    const QWidget *widget)
{
    State state;
    state.Disabled = !option.state.testFlag(QStyle::State_Enabled);
    state.PointerOver = !state.Disabled && option.state.testFlag(QStyle::State_MouseOver);
    state.Focus = option.state.testFlag(QStyle::State_HasFocus) || WidgetStates::ShowsFocus(widget);
    return state;
}

FieldFramePainter::Look FieldFramePainter::Resolve(const Table &table, State state)
{
    Look look = table.Rest;
    if (state.PointerOver)
        Apply(look, table.PointerOver);
    if (state.Pressed)
        Apply(look, table.Pressed);
    if (state.Focus)
        Apply(look, table.Focus);
    if (state.Disabled)
        Apply(look, table.Disabled);
    if (state.Error)
        Apply(look, table.Error);
    return look;
}

const FieldFramePainter::Table &FieldFramePainter::RegularField()
{
    static const Table s_Table{
        {Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, 1},
        {Keys::ControlFillColorSecondary, Keys::ControlStrokeColorSecondary, 1},
        {},
        {Keys::ControlFillColorSecondary, Keys::SystemAccentColor, 1.5},
        {Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, 1},
        {},
    };
    return s_Table;
}

const FieldFramePainter::Table &FieldFramePainter::ReadOnlyField()
{
    static const Table s_Table = [] {
        Table table{
            {Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, 1},   {}, {}, {},
            {Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, 1}, {},
        };
        table.TransitionMs = 0;
        return table;
    }();
    return s_Table;
}

FieldFramePainter::Look FieldFramePainter::Paint(QPainter *painter, const QRectF &rect,
                                                 const QWidget *host, const Table &table,
                                                 State state, double cornerRadius)
{
    const Look target = Resolve(table, state);
    VisualTransitions &transitions = VisualTransitions::Of(host);
    const Transition transition{table.TransitionMs, QEasingCurve::Linear};
    const QColor fill = transitions.Color(QStringLiteral("frameFill"), target.Fill, transition);
    const QColor stroke
        = transitions.Color(QStringLiteral("frameStroke"), target.Stroke, transition);
    const double width
        = transitions.Number(QStringLiteral("frameWidth"), target.StrokeWidth, transition);
    RoundedFrame::Paint(painter, rect, cornerRadius, fill, stroke, width);
    return target;
}

} // namespace Qv::Controls::Core::Styles
