#include "MainToolbar.h"

#include "WorkspaceCommands.h"

#include <Orvane/ViewModels/MainViewModel.h>
#include <Orvane/ViewModels/StudyTypeCatalog.h>

#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Controls.Core/ToolbarKeyboardNavigation.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QHBoxLayout>
#include <QToolButton>

namespace Orvane::App {

using Orvane::ViewModels::MainViewModel;
using Orvane::ViewModels::StudyTypeCatalog;
using Orvane::ViewModels::StudyTypeDescriptor;
using Orvane::ViewModels::WorkspaceViewModel;
using Qv::Controls::Core::Styles::PathIconSpec;
using Qv::Controls::Core::Styles::PathIconStyles;

namespace {

// The toolbar stands this far below the top of its band.
constexpr int TopMargin = 3;

struct ToolButtonEntry
{
    const char *Name;
    // The first button of each group stands further from the one before it.
    int LeftMargin;
    const char *Geometry;
    int GlyphType;
    Qv::Platform::ICommand *Command = nullptr;
    WorkspaceCommands::Accessor WorkspaceCommand = nullptr;
    const StudyTypeDescriptor *Kind = nullptr;
};

} // namespace

MainToolbar::MainToolbar(MainViewModel &viewModel, WorkspaceCommands &workspaceCommands,
                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainToolbar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, TopMargin, 0, 0);
    layout->setSpacing(0);

    constexpr auto NewStudy = WorkspaceCommands::Command<&WorkspaceViewModel::NewStudyCmd>;
    const ToolButtonEntry buttons[] = {
        {"NewWorkspaceButton", 1, "NewItemGeometry", 8, viewModel.NewWorkspaceCmd()},
        {"OpenWorkspaceButton", 3, "OpenFolderGeometry", 8, viewModel.OpenWorkspaceCmd()},
        {"SaveWorkspaceButton", 3, "SaveGeometry", 8, viewModel.SaveWorkspaceCmd()},
        {"EphemerisButton", 9, "EphemeridesStudyGeometry", 3, nullptr, NewStudy,
         &StudyTypeCatalog::Ephemerides()},
        {"AspectEphemerisButton", 3, "AspectEphemeridesStudyGeometry", 4, nullptr, NewStudy,
         &StudyTypeCatalog::AspectEphemerides()},
        {"GraphicEphemerisButton", 3, "GraphicEphemeridesStudyGeometry", 6, nullptr, NewStudy,
         &StudyTypeCatalog::GraphicEphemerides()},
        {"GraphicAspectEphemerisButton", 3, "GraphicAspectEphemeridesStudyGeometry", 5, nullptr,
         NewStudy, &StudyTypeCatalog::GraphicAspectEphemerides()},
        {"CopyStudyButton", 9, "CopyItemGeometry", 8, nullptr,
         WorkspaceCommands::Command<&WorkspaceViewModel::CopyStudyCmd>},
        {"DeleteStudyButton", 3, "TrashGeometry", 7, nullptr,
         WorkspaceCommands::Command<&WorkspaceViewModel::DeleteStudyCmd>},
        {"OpenLocationsEditorButton", 9, "LocationGeometry", 2, viewModel.OpenLocationsEditorCmd()},
        {"OpenDefaultSettingsEditorButton", 3, "WrenchGeometry", 8,
         viewModel.OpenDefaultSettingsEditorCmd()},
        {"OpenGraphSettingsEditorButton", 3, "GraphSettingsGeometry", 8,
         viewModel.OpenGraphSettingsEditorCmd()},
    };
    for (const ToolButtonEntry &entry : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(entry.Name));
        Qv::Platform::Widgets::StyleClasses::Add(button, QStringLiteral("toolbarButton"));
        PathIconStyles::SetIcon(button,
                                PathIconSpec{QString::fromLatin1(entry.Geometry),
                                             {QStringLiteral("glyphType%1").arg(entry.GlyphType)}});
        if (entry.Command)
            Qv::Platform::Widgets::CommandBinding::Bind(button, entry.Command);
        if (entry.WorkspaceCommand)
            workspaceCommands.Add(button, entry.WorkspaceCommand,
                                  entry.Kind ? QVariant::fromValue(entry.Kind) : QVariant());
        layout->addSpacing(entry.LeftMargin);
        layout->addWidget(button);
    }
    Qv::Controls::Core::ToolbarKeyboardNavigation::SetIsToolbar(this, true);
}

} // namespace Orvane::App
