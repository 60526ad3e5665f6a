// "toolbar": the program's own toolbar as the main window builds it (one button with the
// keyboard's focus, one under the pointer), twelve toolbar buttons with coloured glyph icons
// (one disabled) and a drop-down toolbar button with its menu open.
#include "GalleryPage.h"
#include "GalleryProgram.h"
#include "GalleryStates.h"

#include <Orvane/App/MainToolbar.h>
#include <Orvane/App/WorkspaceCommands.h>
#include <Orvane/ViewModels/MainViewModel.h>

#include <Qv.Controls.Core/DropDownButton.h>
#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::DropDownButton;
using Qv::Controls::Core::Styles::PathIconSpec;
using Qv::Controls::Core::Styles::PathIconStyles;
using Qv::Platform::Widgets::StyleClasses;

const char *const s_Geometries[] = {
    "NewItemGeometry",  "OpenFolderGeometry", "SaveGeometry",     "SaveAsGeometry",
    "CopyItemGeometry", "DeleteItemGeometry", "SettingsGeometry", "GraphSettingsGeometry",
    "SearchGeometry",   "ImportGeometry",     "ExportGeometry",   "CalculatorGeometry",
};

QWidget *Create()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(16, 16, 16, 16);
    auto viewModel = GalleryProgram::MainViewModelWithStudies();
    Orvane::App::WorkspaceCommands workspaceCommands;
    auto *program = new Orvane::App::MainToolbar(*viewModel, workspaceCommands);
    workspaceCommands.Bind(viewModel->WorkspaceViewModel());
    outer->addWidget(program, 0, Qt::AlignLeft);
    outer->addSpacing(16);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    for (int i = 0; i < 12; ++i) {
        auto *button = new QPushButton;
        button->setToolTip(QString::fromLatin1(s_Geometries[i]));
        StyleClasses::Add(button, QStringLiteral("toolbarButton"));
        PathIconStyles::SetIcon(button, PathIconSpec{QString::fromLatin1(s_Geometries[i]),
                                                     {QStringLiteral("glyphType%1").arg(i + 1)}});
        button->setEnabled(i != 4);
        bar->addWidget(button);
    }
    auto *dropDown = new DropDownButton;
    dropDown->setObjectName(QStringLiteral("ExportDropDown"));
    StyleClasses::Add(dropDown, QStringLiteral("dropDownToolbarButton"));
    PathIconStyles::SetIcon(
        dropDown, PathIconSpec{QStringLiteral("ExportGeometry"), {QStringLiteral("glyphType11")}});
    auto *menu = new QMenu;
    const std::pair<const char *, const char *> entries[] = {
        {"Export as CSV", "ExportGeometry"},
        {"Export as JSON", "DownloadGeometry"},
        {"Copy to clipboard", "CopyItemSimpleGeometry"},
    };
    for (const auto &[text, geometry] : entries)
        PathIconStyles::SetIcon(menu->addAction(QString::fromLatin1(text)),
                                PathIconSpec{QString::fromLatin1(geometry), {}});
    menu->actions().last()->setEnabled(false);
    dropDown->SetFlyout(menu);
    bar->addWidget(dropDown);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addSpacing(120);
    outer->addStretch();
    return page;
}

void Stage(QWidget *page)
{
    GalleryStates::ShowFocus(page->findChild<QToolButton *>(QStringLiteral("OpenWorkspaceButton")));
    GalleryStates::Hover(page->findChild<QToolButton *>(QStringLiteral("EphemerisButton")));
    auto *dropDown = page->findChild<DropDownButton *>(QStringLiteral("ExportDropDown"));
    dropDown->ShowFlyout();
    dropDown->Flyout()->setActiveAction(dropDown->Flyout()->actions().front());
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("toolbar"),
     QStringLiteral("The program's toolbar, twelve glyph toolbar buttons (one disabled) and an "
                    "open drop-down."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
