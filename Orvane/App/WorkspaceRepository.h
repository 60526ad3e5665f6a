#pragma once

#include "WorkspaceViewModel.h"

#include <Qv.AppShell/ProductIdentity.h>
#include <Qv.AppShell/Services/Interfaces/IWorkspaceRepository.h>

#include <functional>

namespace Orvane::App {

// New workspaces of the program. Reading and writing workspace files waits for the workspace
// file contracts: until they are in the tree, open and save fail with a plain message that the
// main view model reports.
class WorkspaceRepository final :
    public Qv::AppShell::Services::Interfaces::IWorkspaceRepository<WorkspaceViewModel>
{
public:
    // Makes the workspace view models (the program's services are bound in).
    using WorkspaceFactory = std::function<std::unique_ptr<WorkspaceViewModel>(
        const QString &name, std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaults)>;
    using DefaultsSource = std::function<std::shared_ptr<Orvane::Models::DefaultSettingsModel>()>;

    WorkspaceRepository(WorkspaceFactory createWorkspace, DefaultsSource applicationDefaults);

    // "Orvane", with the workspace file extension ".orvane".
    static const Qv::AppShell::ProductIdentity &Product();

    QString ActiveFilePath() const override { return m_ActiveFilePath; }
    // "New workspace", with a copy of the application's default settings and no studies.
    std::unique_ptr<WorkspaceViewModel> NewWorkspace() override;
    QCoro::Task<std::unique_ptr<WorkspaceViewModel>> OpenWorkspace(QString filePath) override;
    QCoro::Task<void> SaveWorkspaceAs(QString filePath,
                                      Qv::AppShell::ViewModels::WorkspaceViewModelCore &) override;
    QCoro::Task<void> SaveWorkspace(QString filePath,
                                    Qv::AppShell::ViewModels::WorkspaceViewModelCore &) override;

private:
    WorkspaceFactory m_CreateWorkspace;
    DefaultsSource m_ApplicationDefaults;
    QString m_ActiveFilePath = QString(QLatin1String(""));
};

} // namespace Orvane::App
