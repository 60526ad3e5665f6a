// "lists": the main window's study list (one item selected, one under the pointer), the grouped
// bodies list caught mid-expansion, a disabled list, and a panel list.
#include "GalleryPage.h"

#include <Qv.Controls.Core/GroupChevron.h>
#include <Qv.Controls.Core/SideListFrame.h>
#include <Qv.Controls.Core/Styles/GroupedListBoxStyles.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::GroupChevron;
using Qv::Controls::Core::SideListFrame;
using Qv::Controls::Core::Styles::GroupedListBoxStyles;
using Qv::Controls::Core::Styles::ItemViewStyles;
using Qv::Controls::Core::Styles::VisualTransitions;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;

// A side list of the gallery's size.
SideListFrame *SideList(const QString &title, QWidget *body)
{
    auto *frame = new SideListFrame(title, body);
    frame->setFixedSize(220, 230);
    return frame;
}

QListWidget *StudyList(const QString &name, bool regular)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    const std::pair<const char *, const char *> studies[] = {
        {"Ephemerides", "CalculatorGeometry"},
        {"Aspect ephemerides", "AspectSettingsGeometry"},
        {"Graphic ephemerides", "GraphSettingsGeometry"},
        {"Graphic aspect ephemerides", "SettingsGeometry"},
    };
    for (const auto &[text, geometry] : studies)
        list->addItem(
            new QListWidgetItem(PathIconEngine::Icon(QString::fromLatin1(geometry),
                                                     {QStringLiteral("TextFillColorPrimary"),
                                                      QStringLiteral("TextFillColorDisabled"),
                                                      {},
                                                      {}}),
                                QString::fromLatin1(text)));
    QStringList classes{ItemViewStyles::ListClass};
    if (regular)
        classes << ItemViewStyles::RegularListClass;
    StyleClasses::Set(list, classes);
    return list;
}

QWidget *GroupRow(const QString &name, const QString &object, bool expanded)
{
    auto *row = new QWidget;
    StyleClasses::Add(row, QStringLiteral("bodyGroupRow"));
    row->setFixedHeight(26);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    auto *chevron = new GroupChevron;
    chevron->setObjectName(object);
    chevron->SetExpanded(expanded);
    layout->addWidget(chevron);
    auto *label = new QLabel(name);
    StyleClasses::Add(label, QStringLiteral("bodyGroupName"));
    layout->addWidget(label, 1);
    return row;
}

QWidget *BodyRow(const QString &name, const QString &object = {})
{
    auto *row = new QLabel(name);
    row->setObjectName(object);
    row->setContentsMargins(32, 0, 0, 0);
    row->setMaximumHeight(26);
    row->setMinimumHeight(26);
    return row;
}

QWidget *GroupedList()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("Grouped"));
    body->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GroupRow(QStringLiteral("Planets"), QStringLiteral("PlanetsChevron"), false));
    layout->addWidget(BodyRow(QStringLiteral("Mercury")));
    layout->addWidget(BodyRow(QStringLiteral("Venus"), QStringLiteral("Entering")));
    layout->addWidget(
        GroupRow(QStringLiteral("Asteroids"), QStringLiteral("AsteroidsChevron"), false));
    layout->addWidget(
        GroupRow(QStringLiteral("Uranian points"), QStringLiteral("UranianChevron"), false));
    layout->addStretch();
    return body;
}

QWidget *Panel(const QString &title, const QString &description, bool selected)
{
    auto *panel = new QFrame;
    StyleClasses::Add(panel, QStringLiteral("applicationPanel"));
    if (selected)
        StyleClasses::Add(panel, QStringLiteral("selected"));
    auto *layout = new QVBoxLayout(panel);
    auto *name = new QLabel(title);
    StyleClasses::Add(name, QStringLiteral("panelTitle"));
    auto *text = new QLabel(description);
    StyleClasses::Add(text, QStringLiteral("panelDescription"));
    layout->addWidget(name);
    layout->addWidget(text);
    layout->addStretch();
    panel->setFixedWidth(220);
    return panel;
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(
        SideList(QStringLiteral("Studies"), StudyList(QStringLiteral("Studies"), true)), 0,
        Qt::AlignTop);
    layout->addWidget(SideList(QStringLiteral("Bodies"), GroupedList()), 0, Qt::AlignTop);
    layout->addWidget(
        SideList(QStringLiteral("Disabled"), StudyList(QStringLiteral("Disabled"), false)), 0,
        Qt::AlignTop);
    auto *panels = new QVBoxLayout;
    panels->addWidget(Panel(QStringLiteral("Ephemerides"),
                            QStringLiteral("Positions of the bodies over a span of dates"), true));
    panels->addWidget(
        Panel(QStringLiteral("Aspects"), QStringLiteral("Aspects between the bodies"), false));
    panels->addStretch();
    layout->addLayout(panels);
    layout->addStretch();
    return page;
}

void Stage(QWidget *page)
{
    auto *studies = page->findChild<QListWidget *>(QStringLiteral("Studies"));
    studies->setCurrentRow(0);
    const QPoint at = studies->visualItemRect(studies->item(2)).center();
    studies->viewport()->setAttribute(Qt::WA_UnderMouse);
    const QPointF global = studies->viewport()->mapToGlobal(QPointF(at));
    QHoverEvent hover(QEvent::HoverMove, QPointF(at), global, QPointF(-1, -1));
    QApplication::sendEvent(studies->viewport(), &hover);
    studies->viewport()->update();
    auto *disabled = page->findChild<QListWidget *>(QStringLiteral("Disabled"));
    disabled->setCurrentRow(1);
    disabled->setEnabled(false);

    // Mid-expansion: the planets' chevron halfway through its turn, Venus halfway in.
    const bool instant = Animations::IsInstant();
    Animations::SetInstant(false);
    auto *chevron = page->findChild<GroupChevron *>(QStringLiteral("PlanetsChevron"));
    chevron->SetExpanded(true);
    chevron->repaint();
    if (QVariantAnimation *turn = VisualTransitions::Of(chevron).Running(QStringLiteral("turn"))) {
        turn->pause();
        turn->setCurrentTime(GroupChevron::TurnMs / 2);
    }
    auto *venus = page->findChild<QWidget *>(QStringLiteral("Entering"));
    StyleClasses::Add(venus, GroupedListBoxStyles::RowEnteringClass);
    if (QVariantAnimation *entrance = GroupedListBoxStyles::Entrance(venus)) {
        entrance->pause();
        entrance->setCurrentTime(GroupedListBoxStyles::EntranceMs / 2);
    }
    Animations::SetInstant(instant);
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("lists"),
     QStringLiteral("Side lists: studies (selected and hovered), grouped bodies mid-expansion."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
