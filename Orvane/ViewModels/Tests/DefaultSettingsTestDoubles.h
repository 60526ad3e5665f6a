#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.AppServices.Core/TestSupport/RecordingActivityService.h>
#include <Qv.AppServices.SwissEph/Settings/RecordStudyCapabilities.h>
#include <Qv.AppServices.SwissEph/TestSupport/InMemoryLocationsDataService.h>
#include <Qv.AppShell/Services/Interfaces/IDefaultSettingsService.h>
#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ServiceContainer.h>
#include <Qv.PresentationServices/AmbientServices.h>

namespace Orvane::ViewModels::Tests {

// The application defaults in memory; writing them can be made to fail.
class FakeDefaultSettingsService final :
    public Qv::AppShell::Services::Interfaces::IDefaultSettingsService<
        Orvane::Models::DefaultSettingsModel>
{
public:
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> GetSettings() override
    {
        return Settings;
    }
    QCoro::Task<void> SaveAsync() override
    {
        ++Saves;
        if (Fail)
            throw Qv::Platform::IOError(QStringLiteral("DefaultSettings.json is read-only."));
        co_return;
    }

    std::shared_ptr<Orvane::Models::DefaultSettingsModel> Settings
        = std::make_shared<Orvane::Models::DefaultSettingsModel>();
    int Saves = 0;
    bool Fail = false;
};

// An open workspace without studies over the given defaults. (No meta-object of its own: the
// header is shared by test programs of other folders.)
class DefaultsWorkspace final :
    public Qv::AppShell::ViewModels::WorkspaceViewModelBase<Orvane::Models::DefaultSettingsModel>
{
public:
    DefaultsWorkspace(std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaults,
                      std::shared_ptr<Qv::TestSupport::ScriptedMessageDialogService> dialogs)
        : WorkspaceViewModelBase(
            std::make_shared<Qv::AppShell::Models::Workspace>(QStringLiteral("Plan")),
            std::move(defaults), {}, dialogs,
            Qv::DialogServices::OperationFailureReporter::CreateFrom(dialogs),
            std::make_shared<Qv::TestSupport::RecordingActivityService>())
    { }

    const Qv::AppShell::ViewModels::StudyViewModelContract &StudyViewModelInfo() const override
    {
        return m_Contract;
    }
    void ClearStudyResults(Qv::Controls::SwissEph::ViewModels::StudyViewModel &) override { }

private:
    Qv::AppShell::ViewModels::StudyViewModelContract m_Contract;
};

// The locations and record-study capabilities the settings view models take from the ambient
// services, for the length of a test.
struct AmbientDefaultsServices
{
    explicit AmbientDefaultsServices(bool allowSubHourTimeUnits = true)
    {
        Container.AddInstance<
            Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>(Locations);
        Container.AddInstance(
            std::make_shared<Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities>(
                Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities{allowSubHourTimeUnits,
                                                                             true}));
        Qv::PresentationServices::AmbientServices::SetProvider(&Container);
    }
    ~AmbientDefaultsServices() { Qv::PresentationServices::AmbientServices::SetProvider(nullptr); }

    std::shared_ptr<Qv::TestSupport::InMemoryLocationsDataService> Locations
        = std::make_shared<Qv::TestSupport::InMemoryLocationsDataService>();
    Qv::Platform::ServiceContainer Container;
};

} // namespace Orvane::ViewModels::Tests
