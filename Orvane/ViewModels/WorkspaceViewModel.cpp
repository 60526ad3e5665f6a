#include "WorkspaceViewModel.h"

#include "NewStudyCommandManager.h"
#include "StudyTypeCatalog.h"
#include "StudyViewModelFactory.h"

#include <Orvane/Serialization/LegacyWorkspaceDto.h>
#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Orvane/Serialization/WorkspaceViewModelFactory.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemerisGeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/IRecordStudyViewModel.h>

namespace Orvane::ViewModels {

namespace {

using Qv::Controls::SwissEph::ViewModels::ViewModelServices;

std::shared_ptr<ViewModelServices> ServicesOr(std::shared_ptr<ViewModelServices> services)
{
    return services ? std::move(services) : ViewModelServices::Resolve();
}

std::shared_ptr<Qv::AppShell::Models::Workspace>
RequireWorkspace(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace)
{
    if (!workspace)
        throw WorkspaceViewModel::NotAWorkspace(QStringLiteral("Workspace"));
    return workspace;
}

} // namespace

WorkspaceViewModel::WorkspaceViewModel(
    std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettingsModel,
    std::vector<std::unique_ptr<StudyViewModel>> studyViewModels, ServicesPtr services)
    : WorkspaceViewModel(RequireWorkspace(std::move(workspace)), std::move(defaultSettingsModel),
                         std::move(studyViewModels), Resolved{ServicesOr(std::move(services))})
{ }

WorkspaceViewModel::WorkspaceViewModel(
    std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettingsModel,
    std::vector<std::unique_ptr<StudyViewModel>> studyViewModels, Resolved services)
    : WorkspaceViewModelBase(std::move(workspace), std::move(defaultSettingsModel),
                             std::move(studyViewModels), services.Bundle->MessageDialogService(),
                             services.Bundle->FailureReporter(),
                             services.Bundle->ActivityReportingService())
    , m_Services(std::move(services.Bundle))
{
    InitializeCommands();
}

WorkspaceViewModel::WorkspaceViewModel(
    const QString &name, std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettingsModel,
    ServicesPtr services)
    : WorkspaceViewModel(std::make_shared<Qv::AppShell::Models::Workspace>(name),
                         std::move(defaultSettingsModel), {}, std::move(services))
{ }

WorkspaceViewModel::~WorkspaceViewModel() = default;

Qv::Platform::JsonError WorkspaceViewModel::NotAWorkspace(const QString &member)
{
    return Orvane::JsonConverters::LegacyWorkspaceDto::NotAWorkspace(member);
}

void WorkspaceViewModel::InitializeCommands()
{
    m_NewStudyManager = std::make_unique<NewStudyCommandManager>(
        *this, m_Services->MessageDialogService(), m_Services->ActivityReportingService(),
        m_Services->EphemerisPresetManager(), m_Services->SelectableBodiesPresetManager(),
        m_Services,
        m_Services->LoggerFactory()->CreateLogger(NewStudyCommandManager::LoggerCategory));
    m_NewStudyCmd = new Qv::Platform::Command(
        [this](const QVariant &parameter) {
            if (const auto *kind = parameter.value<const StudyTypeDescriptor *>())
                m_NewStudyManager->ExecuteNewStudyCmd(*kind);
        },
        [this](const QVariant &) { return !IsLocked(); }, this);

    ServicesPtr services = m_Services;
    m_StudyContract.Write = [](const StudyViewModel &study) {
        Orvane::JsonConverters::StudyViewModelDto data;
        data.Study = std::dynamic_pointer_cast<Qv::RecordGenerators::Studies::GeneratorStudy>(
            study.Study());
        if (!data.Study)
            throw Qv::Platform::NotSupportedError(
                QStringLiteral("This study cannot be copied: it is not a study of the program."));
        if (const auto *holder = qobject_cast<
                const Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel *>(
                &study))
            data.DataGridLayout = holder->DataGridLayout();
        return Orvane::JsonConverters::StudyTypePolymorphism::WriteStudyViewModelText(data);
    };
    m_StudyContract.Read = [services](const QByteArray &text) -> std::unique_ptr<StudyViewModel> {
        StudyViewModelFactory factory(services);
        return Orvane::JsonConverters::
            WorkspaceViewModelBuilder<WorkspaceViewModel, StudyViewModel>::BuildStudyViewModel(
                Orvane::JsonConverters::StudyTypePolymorphism::ReadStudyViewModelText(text),
                factory);
    };
}

void WorkspaceViewModel::RepairDefaultSettings(
    const Orvane::Models::DefaultSettingsModel &applicationDefaults)
{
    const std::shared_ptr<Orvane::Models::DefaultSettingsModel> current = DefaultSettingsModel();
    if (!current)
        ReplaceDefaultSettings(
            std::make_shared<Orvane::Models::DefaultSettingsModel>(applicationDefaults));
    else if (!current->Location() && applicationDefaults.Location())
        current->SetLocation(
            std::make_shared<Qv::SwissEphemeris::Location>(*applicationDefaults.Location()));
}

const Qv::AppShell::ViewModels::StudyViewModelContract &
WorkspaceViewModel::StudyViewModelInfo() const
{
    return m_StudyContract;
}

void WorkspaceViewModel::ClearStudyResults(StudyViewModel &study)
{
    if (auto *records
        = dynamic_cast<Qv::Controls::SwissEph::ViewModels::IRecordStudyViewModel *>(&study))
        records->ClearResults();
}

void WorkspaceViewModel::RefreshStudyCommands()
{
    if (m_NewStudyCmd)
        m_NewStudyCmd->NotifyCanExecuteChanged();
    WorkspaceViewModelBase::RefreshStudyCommands();
}

} // namespace Orvane::ViewModels
