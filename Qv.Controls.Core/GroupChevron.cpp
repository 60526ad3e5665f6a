#include "GroupChevron.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QPainter>

namespace Qv::Controls::Core {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
using Styles::Transition;
using Styles::VisualTransitions;

namespace {

const QString ExpandedClass = QStringLiteral("expanded");
constexpr int Side = 12;
constexpr double Margin = 2;

} // namespace

GroupChevron::GroupChevron(QWidget *parent)
    : QWidget(parent)
{
    StyleClasses::Add(this, QStringLiteral("bodyGroupChevron"));
}

void GroupChevron::SetExpanded(bool expanded)
{
    StyleClasses::Toggle(this, ExpandedClass, expanded);
    update();
}

bool GroupChevron::IsExpanded() const
{
    return StyleClasses::Has(this, ExpandedClass);
}

double GroupChevron::Angle() const
{
    return m_Shown;
}

QSize GroupChevron::sizeHint() const
{
    return {Side, Side};
}

void GroupChevron::paintEvent(QPaintEvent *)
{
    m_Shown = VisualTransitions::Of(this).Number(QStringLiteral("turn"),
                                                 IsExpanded() ? ExpandedAngle : 0.0,
                                                 Transition{TurnMs, QEasingCurve::Linear});
    const auto path = ThemeRegistry::Current().Geometry(Keys::ChevronPathDataRight);
    if (!path)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    painter.translate(box.center());
    painter.rotate(m_Shown);
    painter.translate(-box.center());
    PathIconEngine::DrawPath(&painter, *path, box, Margin,
                             VisualTransitions::ResolveColor(Keys::TextFillColorPrimary));
}

} // namespace Qv::Controls::Core
