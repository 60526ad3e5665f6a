#include "ViewModelServices.h"

#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Platform/Exceptions.h>

#include <mutex>

namespace Qv::Controls::SwissEph::ViewModels {

namespace {

std::mutex s_ProviderLock;
ViewModelServices::Provider s_Provider;

} // namespace

ViewModelServices::ViewModelServices(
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
    std::shared_ptr<Platform::LoggerFactory> loggerFactory,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter)
    : m_RecordsExporterService(std::move(recordsExporterService))
    , m_SelectableBodiesPresetManager(std::move(selectableBodiesPresetManager))
    , m_LoggerFactory(std::move(loggerFactory))
{
    if (!capabilities)
        throw Platform::ArgumentNullError(QStringLiteral("capabilities"));
    m_Capabilities = *capabilities;
    if (!m_LoggerFactory)
        m_LoggerFactory = std::make_shared<Platform::LoggerFactory>(
            std::vector<std::shared_ptr<spdlog::sinks::sink>>{}, Platform::LogLevel::None);
    if (!failureReporter)
        failureReporter = DialogServices::OperationFailureReporter::CreateFrom(
            messageDialogService, m_LoggerFactory->CreateLogger(QStringLiteral(
                                      "Qv.Controls.SwissEph.ViewModels.ViewModelServices")));
    m_Ephemeris = std::make_shared<const EphemerisStudyServices>(EphemerisStudyServices{
        std::move(messageDialogService), std::move(failureReporter), std::move(studyDialogService),
        std::move(activityReportingService), std::move(clipboardService),
        std::move(locationsDataService), std::move(ephemerisPresetManager)});
}

void ViewModelServices::SetAmbientProvider(Provider provider)
{
    const std::lock_guard lock(s_ProviderLock);
    s_Provider = std::move(provider);
}

ViewModelServices::Provider ViewModelServices::AmbientProvider()
{
    const std::lock_guard lock(s_ProviderLock);
    return s_Provider;
}

std::shared_ptr<ViewModelServices> ViewModelServices::Resolve()
{
    const Provider provider = AmbientProvider();
    std::shared_ptr<ViewModelServices> services = provider ? provider() : nullptr;
    if (!services)
        throw Platform::InvalidOperationError(QStringLiteral(
            "ViewModelServices.AmbientProvider has not been assigned. The hosting application's "
            "composition root must assign it when it builds the service container."));
    return services;
}

} // namespace Qv::Controls::SwissEph::ViewModels
