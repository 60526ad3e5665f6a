/*
 * Collects the services the views use into one struct of shared pointers, leaving a member empty
 * when its service is not registered.
 */
#include "ViewServices.h"

#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.PresentationServices/AmbientServices.h>

namespace Qv::Controls::SwissEph::Views {

ViewServices ViewServices::Ambient(const QString &loggerCategory)
{
    using PresentationServices::AmbientServices;
    ViewServices services;
    // Without a provider nothing is looked up, and callers get a struct with null pointers and a
    // default logger.
    if (!AmbientServices::Provider())
        return services;
    services.Activity = AmbientServices::GetService<AppServices::Core::IActivityReportingService>();
    services.Clipboard = AmbientServices::GetService<AppServices::Core::IClipboardService>();
    services.AppData = AmbientServices::GetService<Infrastructure::IAppDataService>();
    services.MessageDialogs
        = AmbientServices::GetService<DialogServices::IShowMessageDialogService>();
    if (auto factory = AmbientServices::GetService<Platform::LoggerFactory>())
        services.Logger = factory->CreateLogger(loggerCategory);
    services.FailureReporter
        = AmbientServices::GetService<DialogServices::IOperationFailureReporter>();
    // Needs the dialogs and the logger fetched above, so it stays last. With neither a reporter
    // nor dialogs, FailureReporter remains null and callers must check it.
    if (!services.FailureReporter && services.MessageDialogs)
        services.FailureReporter = DialogServices::OperationFailureReporter::CreateFrom(
            services.MessageDialogs, services.Logger);
    return services;
}

} // namespace Qv::Controls::SwissEph::Views
