#include "WorkspaceViewModel.h"

#include <Qv.Controls.SwissEph/ViewModels/IRecordStudyViewModel.h>

namespace Orvane::App {

WorkspaceViewModel::WorkspaceViewModel(
    const QString &name, std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettings,
    std::vector<std::unique_ptr<StudyViewModel>> studies,
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter,
    std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> activity)
    : WorkspaceViewModelBase(std::make_shared<Qv::AppShell::Models::Workspace>(name),
                             std::move(defaultSettings), std::move(studies),
                             std::move(messageDialogs), std::move(failureReporter),
                             std::move(activity))
{ }

const Qv::AppShell::ViewModels::StudyViewModelContract &
WorkspaceViewModel::StudyViewModelInfo() const
{
    // The workspace file's study contract is not in the tree yet: a copy fails with a plain
    // message that the copy command reports.
    static const Qv::AppShell::ViewModels::StudyViewModelContract contract{
        [](const StudyViewModel &) -> QByteArray {
            throw Qv::Platform::NotSupportedError(
                QStringLiteral("Studies cannot be copied by this build yet."));
        },
        [](const QByteArray &) -> std::unique_ptr<StudyViewModel> {
            return nullptr;
        }};
    return contract;
}

void WorkspaceViewModel::ClearStudyResults(StudyViewModel &study)
{
    if (auto *records
        = dynamic_cast<Qv::Controls::SwissEph::ViewModels::IRecordStudyViewModel *>(&study))
        records->ClearResults();
}

} // namespace Orvane::App
