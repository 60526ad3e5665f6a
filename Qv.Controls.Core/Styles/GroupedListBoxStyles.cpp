#include "GroupedListBoxStyles.h"

#include "StyleSetRegistrations.h"

#include <Qv.Platform.Widgets/Animations.h>

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::Animations;

namespace {

const QString EntranceName = QStringLiteral("qvRowEntrance");

void PlayEntrance(QWidget *row)
{
    delete GroupedListBoxStyles::Entrance(row);
    auto *effect = new QGraphicsOpacityEffect(row);
    effect->setOpacity(0);
    row->setGraphicsEffect(effect);
    row->setMinimumHeight(0);
    row->setMaximumHeight(0);
    auto *animation = new QVariantAnimation(row);
    animation->setObjectName(EntranceName);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(GroupedListBoxStyles::EntranceMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    const QPointer<QGraphicsOpacityEffect> guard(effect);
    QObject::connect(animation, &QVariantAnimation::valueChanged, row,
                     [row, guard](const QVariant &value) {
                         const double progress = value.toDouble();
                         row->setMaximumHeight(qRound(GroupedListBoxStyles::RowHeight * progress));
                         if (guard)
                             guard->setOpacity(progress);
                     });
    // The row keeps its final height; the effect goes, so the row paints as any other.
    QObject::connect(animation, &QVariantAnimation::finished, row, [row, guard] {
        row->setMaximumHeight(GroupedListBoxStyles::RowHeight);
        if (guard && row->graphicsEffect() == guard)
            row->setGraphicsEffect(nullptr);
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
