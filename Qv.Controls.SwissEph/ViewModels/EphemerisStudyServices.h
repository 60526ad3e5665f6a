#pragma once

#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.AppServices.Core/IClipboardService.h>
#include <Qv.AppServices.Core/IStudyDialogService.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.Controls.Contracts/IPresetManager.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>

#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// The services an ephemeris study view model is built with: a part of ViewModelServices.
struct EphemerisStudyServices
{
    std::shared_ptr<DialogServices::IShowMessageDialogService> MessageDialogService;
    std::shared_ptr<DialogServices::IOperationFailureReporter> FailureReporter;
    std::shared_ptr<AppServices::Core::IStudyDialogService> StudyDialogService;
    std::shared_ptr<AppServices::Core::IActivityReportingService> ActivityReportingService;
    std::shared_ptr<AppServices::Core::IClipboardService> ClipboardService;
    std::shared_ptr<AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>
        LocationsDataService;
    std::shared_ptr<Contracts::IPresetManager<AppServices::SwissEph::Presets::EphemerisPreset>>
        EphemerisPresetManager;
};

} // namespace Qv::Controls::SwissEph::ViewModels
