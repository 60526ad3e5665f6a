#include "Registrations.h"

#include <Orvane/Services/ChartHandOffService.h>
#include <Qv.AppServices.Core/ActivityReportingService.h>
#include <Qv.AppServices.Core/ClipboardService.h>
#include <Qv.AppServices.SwissEph/Settings/RecordStudyCapabilities.h>
#include <Qv.Controls.Graphs.Widgets/GraphThemeResourceSource.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Export/RecordsExporterService.h>

#include <QClipboard>
#include <QGuiApplication>

namespace Orvane::App::Registrations {

using Qv::Platform::ServiceContainer;
using namespace Qv::AppServices;

void AddStudyServices(ServiceContainer &services)
{
    services.AddSingleton<Core::IActivityReportingService>(
        [](ServiceContainer &) { return std::make_shared<Core::ActivityReportingService>(); });
    using namespace Qv::RecordGenerators::Export;
    services.AddSingleton<IRecordsExporterService>([](ServiceContainer &) {
        return std::make_shared<RecordsExporterService>(Qv::Platform::Culture::Current());
    });
    services.AddInstance(
        std::make_shared<Core::ClipboardService::ClipboardAccessor>([]() -> QClipboard * {
            return CurrentMainWindow() ? QGuiApplication::clipboard() : nullptr;
        }));
    services.AddSingleton<Core::IClipboardService>([](ServiceContainer &c) {
        return std::make_shared<Core::ClipboardService>(
            *c.GetRequiredService<Core::ClipboardService::ClipboardAccessor>());
    });
    services.AddInstance(std::make_shared<SwissEph::Settings::RecordStudyCapabilities>(
        SwissEph::Settings::RecordStudyCapabilities{true, true}));
    using Orvane::Services::ChartHandOffService;
    services.AddSingleton<Orvane::Services::Interfaces::IChartHandOffService>(
        [](ServiceContainer &c) {
            return std::make_shared<ChartHandOffService>(LoggerFor<ChartHandOffService>(c));
        });
    // Graphs rebuild their palettes from the theme registry when the variant switches.
    services.AddSingleton<Qv::Controls::Graphs::Layout::ObservableThemeResourceSource>(
        [](ServiceContainer &) {
            return std::make_shared<Qv::Controls::Graphs::GraphThemeResourceSource>();
        });

    using Qv::Controls::Contracts::IPresetManager;
    using Qv::Controls::SwissEph::ViewModels::ViewModelServices;
    services.AddSingleton<ViewModelServices>([](ServiceContainer &c) {
        return std::make_shared<ViewModelServices>(
            c.GetRequiredService<Qv::DialogServices::IShowMessageDialogService>(),
            c.GetRequiredService<Core::IStudyDialogService>(),
            c.GetRequiredService<Core::IActivityReportingService>(),
            c.GetRequiredService<IRecordsExporterService>(),
            c.GetRequiredService<Core::IClipboardService>(),
            c.GetRequiredService<SwissEph::ReferenceData::Interfaces::ILocationsDataService>(),
            c.GetRequiredService<IPresetManager<SwissEph::Presets::EphemerisPreset>>(),
            c.GetRequiredService<IPresetManager<SwissEph::Presets::SelectableBodiesPreset>>(),
            *c.GetRequiredService<SwissEph::Settings::RecordStudyCapabilities>(),
            c.GetService<Qv::Platform::LoggerFactory>(),
            c.GetRequiredService<Qv::DialogServices::IOperationFailureReporter>());
    });
}

} // namespace Orvane::App::Registrations
