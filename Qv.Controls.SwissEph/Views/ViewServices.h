#pragma once

#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.AppServices.Core/IClipboardService.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Platform/Logger.h>

#include <memory>

namespace Qv::Controls::SwissEph::Views {

// The services the study views take from the program's ambient services when they are built.
// Each is absent when the program registered none (or no services are assigned at all).
struct ViewServices
{
    std::shared_ptr<AppServices::Core::IActivityReportingService> Activity;
    std::shared_ptr<AppServices::Core::IClipboardService> Clipboard;
    std::shared_ptr<Infrastructure::IAppDataService> AppData;
    std::shared_ptr<DialogServices::IShowMessageDialogService> MessageDialogs;
    // The registered reporter, or one over the message dialogs and the logger.
    std::shared_ptr<DialogServices::IOperationFailureReporter> FailureReporter;
    Platform::Logger Logger;

    // The ambient services, with a logger of the category.
    static ViewServices Ambient(const QString &loggerCategory);
};

} // namespace Qv::Controls::SwissEph::Views
