#pragma once

#include "EphemerisStudyServices.h"

#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>
#include <Qv.AppServices.SwissEph/Settings/RecordStudyCapabilities.h>
#include <Qv.Platform/Logger.h>
#include <Qv.RecordGenerators/Export/IRecordsExporterService.h>

#include <functional>
#include <memory>
#include <optional>

namespace Qv::Controls::SwissEph::ViewModels {

// The one bundle of services every study view model is built with; the program makes one and
// hands it out through AmbientProvider.
class ViewModelServices final
{
public:
    using EphemerisPresetManagerPtr = std::shared_ptr<
        Contracts::IPresetManager<AppServices::SwissEph::Presets::EphemerisPreset>>;
    using SelectableBodiesPresetManagerPtr = std::shared_ptr<
        Contracts::IPresetManager<AppServices::SwissEph::Presets::SelectableBodiesPreset>>;

    // Without capabilities construction fails (ArgumentNullError "capabilities"). Without a
    // logger factory the loggers discard everything; without a failure reporter one is made
    // over the message dialog service and a logger of the factory.
    ViewModelServices(
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogService,
        std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
        std::shared_ptr<AppServices::Core::IActivityReportingService> activityReportingService,
        std::shared_ptr<RecordGenerators::Export::IRecordsExporterService> recordsExporterService,
        std::shared_ptr<AppServices::Core::IClipboardService> clipboardService,
        std::shared_ptr<AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>
            locationsDataService,
        EphemerisPresetManagerPtr ephemerisPresetManager,
        SelectableBodiesPresetManagerPtr selectableBodiesPresetManager,
        std::optional<AppServices::SwissEph::Settings::RecordStudyCapabilities> capabilities,
        std::shared_ptr<Platform::LoggerFactory> loggerFactory = nullptr,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter = nullptr);

    const std::shared_ptr<DialogServices::IShowMessageDialogService> &MessageDialogService() const
    {
        return m_Ephemeris->MessageDialogService;
    }
    const std::shared_ptr<AppServices::Core::IStudyDialogService> &StudyDialogService() const
    {
        return m_Ephemeris->StudyDialogService;
    }
    const std::shared_ptr<AppServices::Core::IActivityReportingService> &
    ActivityReportingService() const
    {
        return m_Ephemeris->ActivityReportingService;
    }
    const std::shared_ptr<RecordGenerators::Export::IRecordsExporterService> &
    RecordsExporterService() const
    {
        return m_RecordsExporterService;
    }
    const std::shared_ptr<AppServices::Core::IClipboardService> &ClipboardService() const
    {
        return m_Ephemeris->ClipboardService;
    }
    const std::shared_ptr<AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService> &
    LocationsDataService() const
    {
        return m_Ephemeris->LocationsDataService;
    }
    const EphemerisPresetManagerPtr &EphemerisPresetManager() const
    {
        return m_Ephemeris->EphemerisPresetManager;
    }
    const SelectableBodiesPresetManagerPtr &SelectableBodiesPresetManager() const
    {
        return m_SelectableBodiesPresetManager;
    }
    const AppServices::SwissEph::Settings::RecordStudyCapabilities &Capabilities() const
    {
        return m_Capabilities;
    }
    const std::shared_ptr<DialogServices::IOperationFailureReporter> &FailureReporter() const
    {
        return m_Ephemeris->FailureReporter;
    }
    // The factory given, or one whose loggers discard everything.
    const std::shared_ptr<Platform::LoggerFactory> &LoggerFactory() const
    {
        return m_LoggerFactory;
    }

    // The part an ephemeris study view model is built with.
    const std::shared_ptr<const EphemerisStudyServices> &EphemerisServices() const
    {
        return m_Ephemeris;
    }

    // Yields the process's bundle; the composition root assigns it once it has built its
    // services.
    using Provider = std::function<std::shared_ptr<ViewModelServices>()>;
    static void SetAmbientProvider(Provider provider);
    static Provider AmbientProvider();
    // The bundle of AmbientProvider; InvalidOperationError when it is not assigned or yields
    // nothing.
    static std::shared_ptr<ViewModelServices> Resolve();

private:
    std::shared_ptr<const EphemerisStudyServices> m_Ephemeris;
    std::shared_ptr<RecordGenerators::Export::IRecordsExporterService> m_RecordsExporterService;
    SelectableBodiesPresetManagerPtr m_SelectableBodiesPresetManager;
    AppServices::SwissEph::Settings::RecordStudyCapabilities m_Capabilities;
    std::shared_ptr<Platform::LoggerFactory> m_LoggerFactory;
};

} // namespace Qv::Controls::SwissEph::ViewModels
