#include "WorkspaceRepository.h"

#include "StudyViewModelFactory.h"

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Qv.Platform/JsonWarnings.h>

namespace Orvane::ViewModels {

using Orvane::JsonConverters::StudyTypePolymorphism;

WorkspaceRepository::WorkspaceRepository(std::shared_ptr<DefaultSettingsService> defaultSettings,
                                         WorkspaceViewModel::ServicesPtr services,
                                         Qv::Platform::Logger logger,
                                         std::shared_ptr<Qv::Infrastructure::IFileOperations> files)
    : WorkspaceRepositoryBase(std::move(files))
    , m_DefaultSettings(std::move(defaultSettings))
    , m_Services(std::move(services))
    , m_Logger(std::move(logger))
{ }

const Qv::AppShell::ProductIdentity &WorkspaceRepository::Identity()
{
    static const Qv::AppShell::ProductIdentity product(QStringLiteral("Orvane"),
                                                       QStringLiteral(".orvane"));
    return product;
}

const WorkspaceViewModel::ServicesPtr &WorkspaceRepository::Services()
{
    if (!m_Services)
        m_Services = Qv::Controls::SwissEph::ViewModels::ViewModelServices::Resolve();
    return m_Services;
}

Qv::Platform::Json::WarningSink WorkspaceRepository::Warnings() const
{
    // Called on the reading thread; the logger may be used from any thread.
    Qv::Platform::Logger logger = m_Logger;
    return [logger](const QString &warning) {
        logger.LogWarning(warning);
    };
}

std::shared_ptr<Orvane::Models::DefaultSettingsModel>
WorkspaceRepository::ApplicationDefaults() const
{
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaults
        = m_DefaultSettings ? m_DefaultSettings->GetSettings() : nullptr;
    return defaults ? defaults : std::make_shared<Orvane::Models::DefaultSettingsModel>();
}

std::shared_ptr<Orvane::Models::WorkspaceDocument>
WorkspaceRepository::ReadDocument(Qv::Platform::FileSystem::FileReader &file,
                                  std::stop_token token) const
{
    Qv::Platform::Json::WarningLimit warnings(Warnings(), MaxLoggedWarnings);
    auto document = std::make_shared<Orvane::Models::WorkspaceDocument>(
        StudyTypePolymorphism::ReadDocument(file, warnings.Sink(), std::move(token)));
    warnings.Finish();
    return document;
}

void WorkspaceRepository::WriteDocument(const Orvane::Models::WorkspaceDocument &document,
                                        QIODevice &sink) const
{
    StudyTypePolymorphism::WriteDocument(document, sink);
}

std::shared_ptr<Qv::RecordGenerators::Studies::Study>
WorkspaceRepository::SnapshotStudy(const Qv::RecordGenerators::Studies::Study &study) const
{
    return StudyTypePolymorphism::Snapshot(study);
}

std::any WorkspaceRepository::ReadLegacyWorkspace(Qv::Platform::FileSystem::FileReader &file,
                                                  std::stop_token token) const
{
    Qv::Platform::Json::WarningLimit warnings(Warnings(), MaxLoggedWarnings);
    auto legacy = std::make_shared<Orvane::JsonConverters::LegacyWorkspaceDto>(
        StudyTypePolymorphism::ReadLegacyWorkspace(file, warnings.Sink(), std::move(token)));
    warnings.Finish();
    return legacy;
}

std::unique_ptr<WorkspaceViewModel> WorkspaceRepository::CreateLegacyWorkspace(std::any data)
{
    auto legacy = std::any_cast<std::shared_ptr<Orvane::JsonConverters::LegacyWorkspaceDto>>(
        std::move(data));
    StudyViewModelFactory factory(Services());
    return Orvane::JsonConverters::WorkspaceViewModelBuilder<
        WorkspaceViewModel, StudyViewModel>::BuildLegacyWorkspace(std::move(*legacy), factory);
}

std::unique_ptr<WorkspaceViewModel> WorkspaceRepository::CreateNewWorkspace()
{
    return std::make_unique<WorkspaceViewModel>(
        QStringLiteral("New workspace"),
        std::make_shared<Orvane::Models::DefaultSettingsModel>(*ApplicationDefaults()), Services());
}

std::unique_ptr<WorkspaceRepository::StudyViewModel> WorkspaceRepository::CreateStudyViewModel(
    std::shared_ptr<Qv::RecordGenerators::Studies::Study> study)
{
    return StudyViewModelFactory::Create(study, Services());
}

std::unique_ptr<WorkspaceViewModel>
WorkspaceRepository::CreateWorkspace(Orvane::Models::WorkspaceDocument &document,
                                     StudyViewModels studyViewModels)
{
    return std::make_unique<WorkspaceViewModel>(document.Workspace(), document.DefaultSettings(),
                                                std::move(studyViewModels), Services());
}

void WorkspaceRepository::RehydrateWorkspace(WorkspaceViewModel &workspace)
{
    workspace.RepairDefaultSettings(*ApplicationDefaults());
}

} // namespace Orvane::ViewModels
