#include "StudyViewModelFactory.h"

#include "StudyTypeCatalog.h"

#include <Qv.Controls.SwissEph/ViewModels/EphemerisGeneratorStudyViewModel.h>

namespace Orvane::ViewModels {

StudyViewModelFactory::StudyViewModelFactory(WorkspaceViewModel::ServicesPtr services)
    : m_Services(std::move(services))
{ }

std::unique_ptr<StudyViewModelFactory::StudyViewModel>
StudyViewModelFactory::Create(const std::shared_ptr<Qv::RecordGenerators::Studies::Study> &study,
                              const WorkspaceViewModel::ServicesPtr &services)
{
    if (!study)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("study"));
    // Matched by exact type: the graphic kinds derive from the table kinds, and a cast would
    // open every graphic study as a table.
    auto model
        = std::dynamic_pointer_cast<Qv::RecordGenerators::Studies::RecordGeneratorStudy>(study);
    // typeid of plain references: through the smart pointers it would be a call.
    const Qv::RecordGenerators::Studies::Study &object = *study;
    const StudyTypeDescriptor *kind
        = model ? StudyTypeCatalog::TryGetByModelType(typeid(object)) : nullptr;
    if (!kind)
        throw Qv::Platform::NotSupportedError(
            QStringLiteral("No view model factory is registered for study type '")
            + StudyTypeCatalog::ShortTypeName(typeid(object)) + QStringLiteral("'. ")
            + QStringLiteral("Add a ") + QStringLiteral("StudyTypeCatalog")
            + QStringLiteral(" entry for it."));
    return kind->CreateViewModel(std::move(model), services);
}

std::unique_ptr<StudyViewModelFactory::StudyViewModel> StudyViewModelFactory::CreateStudyViewModel(
    std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> study)
{
    return Create(study, m_Services);
}

void StudyViewModelFactory::SetDataGridLayout(StudyViewModel &viewModel,
                                              std::shared_ptr<Qv::Library::DataGridLayout> layout)
{
    if (auto *holder
        = qobject_cast<Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel *>(
            &viewModel))
        holder->SetDataGridLayout(std::move(layout));
}

std::unique_ptr<WorkspaceViewModel> StudyViewModelFactory::CreateLegacyWorkspace(
    std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettings,
    std::vector<std::unique_ptr<StudyViewModel>> studyViewModels)
{
    return std::make_unique<WorkspaceViewModel>(std::move(workspace), std::move(defaultSettings),
                                                std::move(studyViewModels), m_Services);
}

} // namespace Orvane::ViewModels
