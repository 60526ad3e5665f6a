#pragma once

#include "WorkspaceViewModel.h"

#include <Orvane/Serialization/WorkspaceViewModelFactory.h>
#include <Qv.RecordGenerators/Studies/Study.h>

namespace Orvane::ViewModels {

// Makes the program's view models over what a workspace file or a study copy held: each study
// gets the view model of its exact kind in the study-type catalogue.
class StudyViewModelFactory final :
    public Orvane::JsonConverters::IWorkspaceViewModelFactory<
        WorkspaceViewModel, Qv::Controls::SwissEph::ViewModels::StudyViewModel>
{
public:
    using StudyViewModel = Qv::Controls::SwissEph::ViewModels::StudyViewModel;

    explicit StudyViewModelFactory(WorkspaceViewModel::ServicesPtr services);

    // Fails with NotSupportedError for a study whose exact type is no kind of the catalogue
    // (also a type derived from one).
    static std::unique_ptr<StudyViewModel>
    Create(const std::shared_ptr<Qv::RecordGenerators::Studies::Study> &study,
           const WorkspaceViewModel::ServicesPtr &services);

    std::unique_ptr<StudyViewModel> CreateStudyViewModel(
        std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> study) override;
    void SetDataGridLayout(StudyViewModel &viewModel,
                           std::shared_ptr<Qv::Library::DataGridLayout> layout) override;
    std::unique_ptr<WorkspaceViewModel>
    CreateLegacyWorkspace(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
                          std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettings,
                          std::vector<std::unique_ptr<StudyViewModel>> studyViewModels) override;

private:
    WorkspaceViewModel::ServicesPtr m_Services;
};

} // namespace Orvane::ViewModels
