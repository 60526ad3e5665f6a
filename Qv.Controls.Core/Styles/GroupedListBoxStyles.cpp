#include "GroupedListBoxStyles.h"

#include "StyleSetRegistrations.h"

#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/OpacityEffect.h>

#include <QVariantAnimation>
#include <QWidget>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::SetEffectOpacity;

namespace {

const QString EntranceName = QStringLiteral("qvRowEntrance");

void PlayEntrance(QWidget *row)
{
    delete GroupedListBoxStyles::Entrance(row);
    SetEffectOpacity(row, 0.0);
    row->setMinimumHeight(0);
    row->setMaximumHeight(0);
    auto *animation = new QVariantAnimation(row);
    animation->setObjectName(EntranceName);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(GroupedListBoxStyles::EntranceMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, row,
                     [row](const QVariant &value) {
                         const double progress = value.toDouble();
                         row->setMaximumHeight(qRound(GroupedListBoxStyles::RowHeight * progress));
                         SetEffectOpacity(row, progress);
                     });
    // The row keeps its final height; the effect goes, so the row paints as any other.
    QObject::connect(animation, &QVariantAnimation::finished, row, [row] {
        row->setMaximumHeight(GroupedListBoxStyles::RowHeight);
        SetEffectOpacity(row, 1.0);
    });
    Animations::Start(animation, QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

QVariantAnimation *GroupedListBoxStyles::Entrance(const QWidget *row)
{
    return row->findChild<QVariantAnimation *>(EntranceName, Qt::FindDirectChildrenOnly);
}

void RegisterGroupedListBoxStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QWidget[styleClass~="bodyGroupRow"] { background-color: rgba(255, 255, 255, 0); }
QLabel[styleClass~="bodyGroupName"] {
    font-weight: 600;
    color: ${TextFillColorPrimary@0.9};
}
)"));
    family.AddClass(GroupedListBoxStyles::RowEnteringClass, &PlayEntrance);
}

} // namespace Qv::Controls::Core::Styles
