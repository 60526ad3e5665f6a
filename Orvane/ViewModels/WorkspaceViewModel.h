#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.Platform/Command.h>

#include <memory>

namespace Orvane::ViewModels {

class NewStudyCommandManager;

// The program's open workspace: the shell's workspace view model over the program's default
// settings, with the command that adds a new study of a kind.
class WorkspaceViewModel final :
    public Qv::AppShell::ViewModels::WorkspaceViewModelBase<Orvane::Models::DefaultSettingsModel>
{
    Q_OBJECT

public:
    using ServicesPtr = std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices>;

    // A workspace read from a file. Without a workspace record it fails with the "not a
    // workspace" error; missing default settings are repaired later (RepairDefaultSettings).
    // Without services the program's bundle is used.
    WorkspaceViewModel(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
                       std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettingsModel,
                       std::vector<std::unique_ptr<StudyViewModel>> studyViewModels,
                       ServicesPtr services = nullptr);
    // A new workspace of that name without studies.
    WorkspaceViewModel(const QString &name,
                       std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettingsModel,
                       ServicesPtr services = nullptr);
    ~WorkspaceViewModel() override;

    // Takes a StudyTypeDescriptor pointer (const StudyTypeDescriptor *) as its parameter;
    // available while the workspace is not locked.
    Qv::Platform::Command *NewStudyCmd() const { return m_NewStudyCmd; }
    const ServicesPtr &Services() const { return m_Services; }

    // Gives a workspace without default settings a copy of the application's, and default
    // settings without a location a copy of the application's location.
    void RepairDefaultSettings(const Orvane::Models::DefaultSettingsModel &applicationDefaults);
    // "The file is not an Orvane workspace: it holds no <member>."
    static Qv::Platform::JsonError NotAWorkspace(const QString &member);

    // The copy command writes a study with the workspace file's study contract.
    const Qv::AppShell::ViewModels::StudyViewModelContract &StudyViewModelInfo() const override;
    // A record study's copy starts without results; other kinds keep theirs.
    void ClearStudyResults(StudyViewModel &study) override;
    void RefreshStudyCommands() override;

private:
    struct Resolved
    {
        ServicesPtr Bundle;
    };
    WorkspaceViewModel(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
                       std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettingsModel,
                       std::vector<std::unique_ptr<StudyViewModel>> studyViewModels,
                       Resolved services);
    void InitializeCommands();

    ServicesPtr m_Services;
    std::unique_ptr<NewStudyCommandManager> m_NewStudyManager;
    Qv::Platform::Command *m_NewStudyCmd = nullptr;
    Qv::AppShell::ViewModels::StudyViewModelContract m_StudyContract;
};

} // namespace Orvane::ViewModels
