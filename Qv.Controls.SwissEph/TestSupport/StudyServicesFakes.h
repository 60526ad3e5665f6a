#pragma once

#include <Qv.AppServices.Core/TestSupport/FakeClipboardService.h>
#include <Qv.AppServices.Core/TestSupport/RecordingActivityService.h>
#include <Qv.AppServices.Core/TestSupport/ScriptedStudyDialogService.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>
#include <Qv.AppServices.SwissEph/TestSupport/InMemoryLocationsDataService.h>
#include <Qv.Controls.Contracts/TestSupport/InMemoryPresetManager.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.RecordGenerators/TestSupport/ScriptedRecordsExporter.h>

#include <memory>

namespace Qv::TestSupport {

// Every service a study view model is built with, as test doubles, and the bundle over them.
// Failures are reported by the real failure reporter over the scripted message dialogs, so
// tests read the "Error" dialogs from Dialogs.
struct StudyServicesFakes
{
    StudyServicesFakes();

    std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices>
    Bundle(Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities capabilities = {}) const;

    std::shared_ptr<ScriptedMessageDialogService> Dialogs;
    std::shared_ptr<ScriptedStudyDialogService> StudyDialogs;
    std::shared_ptr<RecordingActivityService> Activity;
    std::shared_ptr<ScriptedRecordsExporter> Exporter;
    std::shared_ptr<FakeClipboardService> Clipboard;
    std::shared_ptr<InMemoryLocationsDataService> Locations;
    std::shared_ptr<InMemoryPresetManager<Qv::AppServices::SwissEph::Presets::EphemerisPreset>>
        EphemerisPresets;
    std::shared_ptr<
        InMemoryPresetManager<Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset>>
        BodyPresets;
};

} // namespace Qv::TestSupport
