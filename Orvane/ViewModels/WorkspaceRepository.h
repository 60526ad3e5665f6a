#pragma once

#include "WorkspaceViewModel.h"

#include <Orvane.Core/WorkspaceDocument.h>
#include <Qv.AppShell/Services/Interfaces/IDefaultSettingsService.h>
#include <Qv.AppShell/ViewModels/WorkspaceRepositoryBase.h>
#include <Qv.Platform/Logger.h>

namespace Orvane::ViewModels {

// The program's workspaces: new ones from the application default settings, and workspace files
// in the current and the legacy form, read and written through the shell's repository with the
// program's file contracts and study kinds.
class WorkspaceRepository final :
    public Qv::AppShell::ViewModels::WorkspaceRepositoryBase<
        WorkspaceViewModel, Orvane::Models::DefaultSettingsModel, Orvane::Models::WorkspaceDocument,
        Qv::RecordGenerators::Studies::Study>
{
public:
    static inline const QString LoggerCategory
        = QStringLiteral("Orvane.ViewModels.WorkspaceRepository");
    using DefaultSettingsService = Qv::AppShell::Services::Interfaces::IDefaultSettingsService<
        Orvane::Models::DefaultSettingsModel>;

    // Without services the program's bundle is taken on first use; what the file readers leave
    // out is logged as a warning.
    WorkspaceRepository(std::shared_ptr<DefaultSettingsService> defaultSettings,
                        WorkspaceViewModel::ServicesPtr services = nullptr,
                        Qv::Platform::Logger logger = {},
                        std::shared_ptr<Qv::Infrastructure::IFileOperations> files
                        = Qv::Infrastructure::IFileOperations::System());

    // The warnings of one file that reach the log; the rest are counted there. The log keeps
    // its last megabyte only, and a file can hold millions of things worth a warning.
    static constexpr std::size_t MaxLoggedWarnings = 100;

    // "Orvane", with the workspace file extension ".orvane".
    static const Qv::AppShell::ProductIdentity &Identity();
    const WorkspaceViewModel::ServicesPtr &Services();

protected:
    const Qv::AppShell::ProductIdentity &Product() const override { return Identity(); }
    std::shared_ptr<Orvane::Models::WorkspaceDocument>
    ReadDocument(Qv::Platform::FileSystem::FileReader &file, std::stop_token token) const override;
    void WriteDocument(const Orvane::Models::WorkspaceDocument &document,
                       QIODevice &sink) const override;
    std::shared_ptr<Qv::RecordGenerators::Studies::Study>
    SnapshotStudy(const Qv::RecordGenerators::Studies::Study &study) const override;
    std::any ReadLegacyWorkspace(Qv::Platform::FileSystem::FileReader &file,
                                 std::stop_token token) const override;
    std::unique_ptr<WorkspaceViewModel> CreateLegacyWorkspace(std::any data) override;
    // "New workspace", with a copy of the application default settings and no studies.
    std::unique_ptr<WorkspaceViewModel> CreateNewWorkspace() override;
    std::unique_ptr<StudyViewModel>
    CreateStudyViewModel(std::shared_ptr<Qv::RecordGenerators::Studies::Study> study) override;
    std::unique_ptr<WorkspaceViewModel> CreateWorkspace(Orvane::Models::WorkspaceDocument &document,
                                                        StudyViewModels studyViewModels) override;
    void RehydrateWorkspace(WorkspaceViewModel &workspace) override;

private:
    Qv::Platform::Json::WarningSink Warnings() const;
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> ApplicationDefaults() const;

    std::shared_ptr<DefaultSettingsService> m_DefaultSettings;
    WorkspaceViewModel::ServicesPtr m_Services;
    Qv::Platform::Logger m_Logger;
};

} // namespace Orvane::ViewModels
