#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>

#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>

namespace Orvane::App {

// The program's open workspace: the shell's workspace view model over the program's default
// settings.
class WorkspaceViewModel final :
    public Qv::AppShell::ViewModels::WorkspaceViewModelBase<Orvane::Models::DefaultSettingsModel>
{
    Q_OBJECT

public:
    WorkspaceViewModel(
        const QString &name, std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettings,
        std::vector<std::unique_ptr<StudyViewModel>> studies,
        std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter,
        std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> activity);

    // The copy command writes a study with the workspace file's study contract.
    const Qv::AppShell::ViewModels::StudyViewModelContract &StudyViewModelInfo() const override;
    // A record study's copy starts without results; other kinds keep theirs.
    void ClearStudyResults(StudyViewModel &study) override;
};

} // namespace Orvane::App
