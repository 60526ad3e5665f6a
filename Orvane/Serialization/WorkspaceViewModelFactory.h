#pragma once

#include "LegacyWorkspaceDto.h"
#include "StudyViewModelDto.h"

#include <Qv.Platform/Exceptions.h>

#include <memory>
#include <vector>

namespace Orvane::JsonConverters {

// Makes the view models of what a file held, on the UI thread: the application supplies it
// over its own view-model types, which this library never sees.
template<typename TWorkspace, typename TStudyViewModel>
class IWorkspaceViewModelFactory
{
public:
    virtual ~IWorkspaceViewModelFactory() = default;

    // The view model of the study's kind over the study; fails for a kind it does not know.
    virtual std::unique_ptr<TStudyViewModel>
    CreateStudyViewModel(std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> study) = 0;
    // Hands a view model the records-grid layout stored with it (a kind without a grid ignores
    // it).
    virtual void SetDataGridLayout(TStudyViewModel &viewModel,
                                   std::shared_ptr<Qv::Library::DataGridLayout> layout)
        = 0;
    // The workspace view model of a legacy file over its parts (the settings may be null).
    virtual std::unique_ptr<TWorkspace>
    CreateLegacyWorkspace(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
                          std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettings,
                          std::vector<std::unique_ptr<TStudyViewModel>> studyViewModels)
        = 0;
};

// Turns the plain data of a file, read on any thread, into view models through a factory, on
// the thread that owns them.
template<typename TWorkspace, typename TStudyViewModel>
class WorkspaceViewModelBuilder final
{
public:
    using Factory = IWorkspaceViewModelFactory<TWorkspace, TStudyViewModel>;

    // The view model, then its stored layout when the object held one (a null layout leaves
    // the one the view model made for itself).
    static std::unique_ptr<TStudyViewModel> BuildStudyViewModel(StudyViewModelDto data,
                                                                Factory &factory)
    {
        std::unique_ptr<TStudyViewModel> viewModel = factory.CreateStudyViewModel(data.Study);
        if (!viewModel)
            throw Qv::Platform::ArgumentNullError(QStringLiteral("newStudyViewModel"));
        if (data.DataGridLayout)
            factory.SetDataGridLayout(*viewModel, std::move(data.DataGridLayout));
        return viewModel;
    }

    static std::unique_ptr<TWorkspace> BuildLegacyWorkspace(LegacyWorkspaceDto data,
                                                            Factory &factory)
    {
        std::vector<std::unique_ptr<TStudyViewModel>> viewModels;
        viewModels.reserve(data.StudyViewModels.size());
        for (StudyViewModelDto &viewModel : data.StudyViewModels)
            viewModels.push_back(BuildStudyViewModel(std::move(viewModel), factory));
        return factory.CreateLegacyWorkspace(
            std::move(data.Workspace), std::move(data.DefaultSettingsModel), std::move(viewModels));
    }
};

} // namespace Orvane::JsonConverters
