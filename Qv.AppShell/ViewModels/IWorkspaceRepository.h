#pragma once

#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>
#include <stop_token>

namespace Qv::AppShell::ViewModels {

// New, open and save of workspaces, as the main view model uses them without knowing the
// application's workspace type.
class IWorkspaceRepositoryCore
{
public:
    virtual ~IWorkspaceRepositoryCore() = default;

    // The file the current workspace was last opened from or saved to; "" for a new one.
    virtual QString ActiveFilePath() const = 0;
    virtual std::unique_ptr<WorkspaceViewModelCore> NewWorkspaceCore() = 0;
    // Fails with the file system's errors (FileNotFoundError and DirectoryNotFoundError for a
    // missing file or folder), the JSON reader's, or InvalidDataError. A stop of the token ends
    // an open still under way with OperationCanceledError.
    virtual QCoro::Task<std::unique_ptr<WorkspaceViewModelCore>>
    OpenWorkspaceCore(QString filePath, std::stop_token token) = 0;
    // Both save alike. The workspace takes the file's name; its content is copied before the
    // task first suspends, so edits made while the write is awaited are not in the file.
    virtual QCoro::Task<void> SaveWorkspaceAs(QString filePath, WorkspaceViewModelCore &workspace)
        = 0;
    virtual QCoro::Task<void> SaveWorkspace(QString filePath, WorkspaceViewModelCore &workspace)
        = 0;
};

// The shell's repository contract over the application's workspace view model.
template<typename TWorkspace>
class IWorkspaceRepository : public IWorkspaceRepositoryCore
{
public:
    virtual std::unique_ptr<TWorkspace> NewWorkspace() = 0;
    virtual QCoro::Task<std::unique_ptr<TWorkspace>> OpenWorkspace(QString filePath,
                                                                   std::stop_token token = {})
        = 0;

    std::unique_ptr<WorkspaceViewModelCore> NewWorkspaceCore() override { return NewWorkspace(); }
    QCoro::Task<std::unique_ptr<WorkspaceViewModelCore>>
    OpenWorkspaceCore(QString filePath, std::stop_token token) override
    {
        auto opening = OpenWorkspace(std::move(filePath), std::move(token));
        co_return co_await std::move(opening);
    }
};

} // namespace Qv::AppShell::ViewModels
