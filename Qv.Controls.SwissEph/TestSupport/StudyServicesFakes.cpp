/*
 * Creates one set of fakes and bundles them as the services that view models take. The fakes live
 * as long as this object or a bundle still holds them.
 */
#include "StudyServicesFakes.h"

namespace Qv::TestSupport {

StudyServicesFakes::StudyServicesFakes()
    : Dialogs(std::make_shared<ScriptedMessageDialogService>())
    , StudyDialogs(std::make_shared<ScriptedStudyDialogService>())
    , Activity(std::make_shared<RecordingActivityService>())
    , Exporter(std::make_shared<ScriptedRecordsExporter>())
    , Clipboard(std::make_shared<FakeClipboardService>())
    , Locations(std::make_shared<InMemoryLocationsDataService>())
    , EphemerisPresets(
          std::make_shared<
              InMemoryPresetManager<Qv::AppServices::SwissEph::Presets::EphemerisPreset>>())
    , BodyPresets(
          std::make_shared<
              InMemoryPresetManager<Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset>>())
{ }

// Each call makes a new bundle over the same fakes, so view models built from different bundles
// act on one shared set. Only the capabilities can differ between calls.
std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> StudyServicesFakes::Bundle(
    Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities capabilities) const
{
    return std::make_shared<Qv::Controls::SwissEph::ViewModels::ViewModelServices>(
        Dialogs, StudyDialogs, Activity, Exporter, Clipboard, Locations, EphemerisPresets,
        BodyPresets, capabilities);
}

} // namespace Qv::TestSupport
