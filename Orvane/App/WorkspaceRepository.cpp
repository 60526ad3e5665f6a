#include "WorkspaceRepository.h"

namespace Orvane::App {

namespace {

[[noreturn]] void ThrowFilesUnavailable()
{
    throw Qv::Platform::NotSupportedError(
        QStringLiteral("Workspace files cannot be read or written by this build yet."));
}

} // namespace

WorkspaceRepository::WorkspaceRepository(WorkspaceFactory createWorkspace,
                                         DefaultsSource applicationDefaults)
    : m_CreateWorkspace(std::move(createWorkspace))
    , m_ApplicationDefaults(std::move(applicationDefaults))
{
    if (!m_CreateWorkspace)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("createWorkspace"));
}

const Qv::AppShell::ProductIdentity &WorkspaceRepository::Product()
{
    static const Qv::AppShell::ProductIdentity product(QStringLiteral("Orvane"),
                                                       QStringLiteral(".orvane"));
    return product;
}

std::unique_ptr<WorkspaceViewModel> WorkspaceRepository::NewWorkspace()
{
    std::shared_ptr<Models::DefaultSettingsModel> defaults
        = m_ApplicationDefaults ? m_ApplicationDefaults() : nullptr;
    auto copy = defaults ? std::make_shared<Models::DefaultSettingsModel>(*defaults)
                         : std::make_shared<Models::DefaultSettingsModel>();
    auto workspace = m_CreateWorkspace(QStringLiteral("New workspace"), std::move(copy));
    m_ActiveFilePath = QString(QLatin1String(""));
    return workspace;
}

QCoro::Task<std::unique_ptr<WorkspaceViewModel>> WorkspaceRepository::OpenWorkspace(QString)
{
    ThrowFilesUnavailable();
    co_return std::unique_ptr<WorkspaceViewModel>();
}

QCoro::Task<void>
WorkspaceRepository::SaveWorkspaceAs(QString, Qv::AppShell::ViewModels::WorkspaceViewModelCore &)
{
    ThrowFilesUnavailable();
    co_return;
}

QCoro::Task<void>
WorkspaceRepository::SaveWorkspace(QString, Qv::AppShell::ViewModels::WorkspaceViewModelCore &)
{
    ThrowFilesUnavailable();
    co_return;
}

} // namespace Orvane::App
