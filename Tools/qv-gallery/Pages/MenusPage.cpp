// "menus": the main menu bar with a menu and its submenu open, a dialog menu bar, and a
// context menu.
#include "GalleryPage.h"

#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::Styles::PathIconSpec;
using Qv::Controls::Core::Styles::PathIconStyles;
using Qv::Platform::Widgets::StyleClasses;

QMenu *FileMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("&File"), parent);
    menu->setObjectName(QStringLiteral("FileMenu"));
    StyleClasses::Add(menu, QStringLiteral("subMenuItem"));
    const std::pair<const char *, const char *> entries[] = {
        {"&New study\tCtrl+N", "NewItemGeometry"},
        {"&Open…\tCtrl+O", "OpenFolderGeometry"},
        {"&Save\tCtrl+S", "SaveGeometry"},
        {"Save &as…", "SaveAsGeometry"},
    };
    for (const auto &[text, geometry] : entries)
        PathIconStyles::SetIcon(menu->addAction(QString::fromUtf8(text)),
                                PathIconSpec{QString::fromLatin1(geometry), {}});
    menu->actions().at(3)->setEnabled(false);
    QMenu *recent = menu->addMenu(QStringLiteral("&Recent files"));
    recent->setObjectName(QStringLiteral("RecentMenu"));
    StyleClasses::Add(recent, QStringLiteral("subMenuItem"));
    recent->addAction(QStringLiteral("1 Mars ingresses 2024.orv"));
    recent->addAction(QStringLiteral("2 Lunar nodes.orv"));
    menu->addSeparator();
    QAction *dark = menu->addAction(QStringLiteral("Dark theme"));
    dark->setCheckable(true);
    dark->setChecked(true);
    PathIconStyles::SetIcon(menu->addAction(QStringLiteral("E&xit")),
                            PathIconSpec{QStringLiteral("ExitApplicationGeometry"), {}});
    return menu;
}

QWidget *Create()
{
    auto *page = new QWidget;
    page->setMinimumSize(720, 360);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MainBar"));
    StyleClasses::Add(bar, QStringLiteral("mainMenuItem"));
    bar->addMenu(FileMenu(bar));
    for (const char *title : {"&Study", "&View", "&Help"})
        StyleClasses::Add(bar->addMenu(QString::fromLatin1(title)), QStringLiteral("subMenuItem"));
    bar->actions().at(2)->setEnabled(false);
    layout->addWidget(bar);
    auto *dialogBar = new QMenuBar;
    StyleClasses::Add(dialogBar, QStringLiteral("dialogMenuItem"));
    for (const char *title : {"&Locations", "&Edit"})
        dialogBar->addMenu(QString::fromLatin1(title));
    auto *note = new QLabel(QStringLiteral("A dialog's menu bar:"));
    note->setContentsMargins(16, 180, 0, 0);
    layout->addWidget(note);
    layout->addWidget(dialogBar);
    layout->addStretch();
    return page;
}

void Stage(QWidget *page)
{
    auto *bar = page->findChild<QMenuBar *>(QStringLiteral("MainBar"));
    auto *file = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
    bar->setActiveAction(file->menuAction());
    auto *recent = file->findChild<QMenu *>(QStringLiteral("RecentMenu"));
    file->setActiveAction(recent->menuAction());
    recent->popup(file->mapToGlobal(file->actionGeometry(recent->menuAction()).topRight()));
    recent->setActiveAction(recent->actions().front());

    auto *context = new QMenu(page);
    StyleClasses::Add(context, QStringLiteral("contextMenuItem"));
    const std::pair<const char *, const char *> entries[] = {
        {"Copy", "CopyItemGeometry"},
        {"Delete", "DeleteItemGeometry"},
        {"Open chart", nullptr},
    };
    for (const auto &[text, geometry] : entries) {
        QAction *action = context->addAction(QString::fromLatin1(text));
        if (geometry)
            PathIconStyles::SetIcon(action, PathIconSpec{QString::fromLatin1(geometry), {}});
    }
    context->actions().at(1)->setEnabled(false);
    context->addMenu(QStringLiteral("Export"))->addAction(QStringLiteral("CSV"));
    context->popup(page->mapToGlobal(QPoint(470, 40)));
    context->setActiveAction(context->actions().front());
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("menus"),
     QStringLiteral(
         "The main menu bar with an open menu and submenu, a dialog bar, a context menu."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
