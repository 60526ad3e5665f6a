#include "GalleryProgram.h"

#include <Orvane/App/App.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Orvane/ViewModels/StudyTypeCatalog.h>
#include <Orvane/ViewModels/WorkspaceViewModel.h>

#include <QTemporaryDir>

#include <memory>

namespace Qv::Tools::Gallery {

namespace {

struct Program
{
    QTemporaryDir Root;
    std::unique_ptr<Orvane::App::App> Application
        = std::make_unique<Orvane::App::App>(Orvane::App::App::BuildServices({Root.path()}));
};

Program &TheProgram()
{
    return UntilTheApplicationEnds<Program>();
}

} // namespace

Orvane::App::App &GalleryProgram::Application()
{
    return *TheProgram().Application;
}

Platform::ServiceContainer &GalleryProgram::Services()
{
    return TheProgram().Application->Services();
}

std::shared_ptr<Orvane::ViewModels::MainViewModel> GalleryProgram::MainViewModelWithStudies()
{
    auto viewModel = Services().GetRequiredService<Orvane::ViewModels::MainViewModel>();
    auto *workspace = viewModel->WorkspaceViewModel();
    if (workspace->StudyViewModels().Count() == 0)
        for (const Orvane::ViewModels::StudyTypeDescriptor *kind :
             Orvane::ViewModels::StudyTypeCatalog::All())
            workspace->NewStudyCmd()->Execute(QVariant::fromValue(kind));
    workspace->SetSelectedStudyViewModel(workspace->StudyViewModels().At(1));
    return viewModel;
}

} // namespace Qv::Tools::Gallery
