// "tabs": flat tab controls at the three header sizes, one with focus on its tabs and one
// disabled.
#include "GalleryPage.h"
#include "GalleryStates.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Platform::Widgets::StyleClasses;

QTabWidget *Tabs(const QString &name, const QString &sizeClass)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(name);
    StyleClasses::Add(tabs, QStringLiteral("regularTabControl"));
    QStringList itemClasses{QStringLiteral("regularTabItem")};
    if (!sizeClass.isEmpty())
        itemClasses << sizeClass;
    StyleClasses::Set(tabs->tabBar(), itemClasses);
    for (const char *title : {"Aspects", "Positions", "Graph lines"}) {
        auto *content = new QLabel(QStringLiteral("%1 content").arg(QString::fromLatin1(title)));
        content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        tabs->addTab(content, QString::fromLatin1(title));
    }
    tabs->setCurrentIndex(1);
    tabs->setFixedSize(420, 80);
    return tabs;
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(Tabs(QStringLiteral("Regular"), {}));
    layout->addWidget(Tabs(QStringLiteral("Focused"), {}));
    layout->addWidget(Tabs(QStringLiteral("Large"), QStringLiteral("largeTabItem")));
    layout->addWidget(Tabs(QStringLiteral("Medium"), QStringLiteral("mediumTabItem")));
    layout->addWidget(Tabs(QStringLiteral("Disabled"), {}));
    layout->addStretch();
    return page;
}

void Stage(QWidget *page)
{
    page->findChild<QTabWidget *>(QStringLiteral("Focused"))
        ->tabBar()
        ->setFocus(Qt::TabFocusReason);
    GalleryStates::Hover(page->findChild<QTabWidget *>(QStringLiteral("Regular"))->tabBar());
    page->findChild<QTabWidget *>(QStringLiteral("Disabled"))->setEnabled(false);
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("tabs"),
     QStringLiteral("Flat tabs at the three header sizes; focused and disabled."), &Create,
     &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
