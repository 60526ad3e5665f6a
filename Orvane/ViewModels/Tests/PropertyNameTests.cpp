#include <Orvane/ViewModels/DefaultSettingsViewModel.h>
#include <Orvane/ViewModels/GraphColorItemViewModel.h>
#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/Graphs/GraphicStudyLifecycle.h>
#include <Orvane/ViewModels/Graphs/StudyGraphSurface.h>
#include <Qv.AppServices.SwissEph/Presets/ChartAspectsPreset.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>
#include <Qv.AppShell/ViewModels/DefaultSettingsEditorViewModelCore.h>
#include <Qv.AppShell/ViewModels/MainViewModelCore.h>
#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>
#include <Qv.Controls.Contracts/IStudyResultsViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/BodySelectionFacet.h>
#include <Qv.Controls.SwissEph/ViewModels/IEphemerisStudySettingsViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableAspectMetric.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBody.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBodyGroup.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableEphemerisMetric.h>
#include <Qv.Dialogs.SwissEph/ViewModels/LocationsEditorViewModel.h>
#include <Qv.Dialogs.SwissEph/ViewModels/ObservableGeoItem.h>

#include <QMetaObject>

#include <gmock/gmock.h>

using Qv::Platform::PropertyName;

namespace {

namespace Presets = Qv::AppServices::SwissEph::Presets;
namespace Shell = Qv::AppShell::ViewModels;
namespace Study = Qv::Controls::SwissEph::ViewModels;
namespace Locations = Qv::Dialogs::SwissEph::ViewModels;
using Orvane::ViewModels::Graphs::GraphicStudyLifecycle;
using Orvane::ViewModels::Graphs::StudyGraphSurface;
using Qv::Controls::Contracts::IPreset;
using Qv::Controls::Contracts::ISelectableItem;
using Qv::Controls::Contracts::ViewModels::IStudyResultsViewModel;

struct Declared
{
    const QMetaObject *Class;
    std::vector<PropertyName> Names;
};

} // namespace

// Binding paths and by-name watchers find a property by its declared name, so each declared name
// must stay the name of a property of the classes that announce it.
TEST(PropertyNames, EveryDeclaredNameIsAPropertyOfTheClassesThatAnnounceIt)
{
    using Fields = Study::IStudySettingsFields;
    const Declared declared[] = {
        {&IPreset::staticMetaObject, {IPreset::NameProperty, IPreset::IsDefaultProperty}},
        {&Presets::EphemerisPreset::staticMetaObject,
         {Presets::EphemerisPreset::LocationProperty,
          Presets::EphemerisPreset::ZodiacSystemProperty,
          Presets::EphemerisPreset::CoordinateOriginProperty,
          Presets::EphemerisPreset::ReferencePlaneProperty}},
        {&Presets::SelectableBodiesPreset::staticMetaObject,
         {Presets::SelectableBodiesPreset::CategoryProperty}},
        {&Presets::ChartAspectsPreset::staticMetaObject,
         {Presets::ChartAspectsPreset::CategoryProperty}},
        {&Study::StudyViewModel::staticMetaObject,
         {Study::StudyViewModel::NameProperty, Study::StudyViewModel::IsDirtyProperty,
          Study::ILockable::IsLockedProperty, Study::StudyViewModel::IsParametersDefinedProperty}},
        {&Study::EphemerisGeneratorStudyViewModel::staticMetaObject,
         {Study::EphemerisGeneratorStudyViewModel::ZodiacSystemProperty,
          Study::EphemerisGeneratorStudyViewModel::CoordinateOriginProperty,
          Study::EphemerisGeneratorStudyViewModel::ReferencePlaneProperty,
          Study::IEphemerisStudySettingsViewModel::LocationProperty,
          IStudyResultsViewModel::IsRunningProperty, IStudyResultsViewModel::IsRunCompleteProperty,
          IStudyResultsViewModel::PercentCompleteProperty}},
        {&Study::GeneratorStudyViewModel::staticMetaObject,
         {Study::GeneratorStudyViewModel::SelectedRecordProperty}},
        {&Study::RecordGeneratorStudyViewModel::staticMetaObject,
         {Study::RecordGeneratorStudyViewModel::TimeUnitProperty,
          Study::RecordGeneratorStudyViewModel::RecordCountProperty,
          Fields::SelectedLocationProperty, Fields::StartDateTimeProperty,
          Fields::StartTimeProperty, Fields::EndDateTimeProperty, Fields::IntervalProperty}},
        {&Orvane::ViewModels::DefaultSettingsViewModel::staticMetaObject,
         {Shell::DefaultSettingsViewModelCore::IsDirtyProperty, Fields::SelectedLocationProperty,
          Fields::StartDateTimeProperty, Fields::StartTimeProperty, Fields::EndDateTimeProperty,
          Fields::IntervalProperty}},
        {&Study::SelectableBody::staticMetaObject, {ISelectableItem::IsSelectedProperty}},
        {&Study::SelectableAspectMetric::staticMetaObject, {ISelectableItem::IsSelectedProperty}},
        {&Study::SelectableEphemerisMetric::staticMetaObject,
         {ISelectableItem::IsSelectedProperty, Study::SelectableEphemerisMetric::NameProperty,
          Study::SelectableEphemerisMetric::IsAvailableProperty,
          Study::SelectableEphemerisMetric::OverriddenSelectionProperty}},
        {&Study::SelectableBodyGroup::staticMetaObject,
         {Study::SelectableBodyGroup::IsExpandedProperty}},
        {&Study::EnumChoiceFacetBase::staticMetaObject,
         {Study::EnumChoiceFacetBase::NameProperty,
          Study::EnumChoiceFacetBase::OffersChoiceProperty,
          Study::EnumChoiceFacetBase::ItemsProperty,
          Study::EnumChoiceFacetBase::SelectedItemProperty,
          Study::EnumChoiceFacetBase::ValueProperty}},
        {&Study::BodySelectionFacet::staticMetaObject,
         {Study::BodySelectionFacet::PresetsProperty}},
        {&Locations::ObservableGeoItem::staticMetaObject,
         {Locations::ObservableGeoItem::NameProperty,
          Locations::ObservableGeoItem::TimeZoneIdProperty,
          Locations::ObservableGeoItem::LatitudeProperty,
          Locations::ObservableGeoItem::LongitudeProperty,
          Locations::ObservableGeoItem::HeightProperty}},
        {&Locations::ReferenceDataEditorCore::staticMetaObject,
         {Locations::ReferenceDataEditorCore::IsDirtyProperty,
          Locations::ReferenceDataEditorCore::SelectedItemProperty}},
        {&Locations::LocationsEditorViewModel::staticMetaObject,
         {Locations::LocationsEditorViewModel::SelectedLocationProperty}},
        {&Shell::WorkspaceViewModelCore::staticMetaObject,
         {Shell::WorkspaceViewModelCore::NameProperty,
          Shell::WorkspaceViewModelCore::SelectedStudyViewModelProperty,
          Shell::WorkspaceViewModelCore::IsDirtyProperty,
          Shell::WorkspaceViewModelCore::IsLockedProperty,
          Shell::WorkspaceViewModelCore::IsAnyStudyRunningProperty,
          Shell::WorkspaceViewModelCore::IsSelectedStudyParametersDefinedProperty,
          Shell::WorkspaceViewModelCore::DefaultSettingsModelProperty}},
        {&Shell::MainViewModelCore::staticMetaObject,
         {Shell::MainViewModelCore::WorkspaceViewModelProperty,
          Shell::MainViewModelCore::IsDarkThemeProperty,
          Shell::MainViewModelCore::CurrentThemeProperty,
          Shell::MainViewModelCore::IsUpdateAvailableProperty,
          Shell::MainViewModelCore::UpdateMessageProperty}},
        {&Shell::DefaultSettingsEditorViewModelCore::staticMetaObject,
         {Shell::DefaultSettingsEditorViewModelCore::IsDirtyProperty}},
        {&Orvane::ViewModels::GraphicEphemeridesStudyViewModel::staticMetaObject,
         {GraphicStudyLifecycle::GraphDataProperty, GraphicStudyLifecycle::GraphAppearanceProperty,
          GraphicStudyLifecycle::GraphViewportProperty}},
        {&Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel::staticMetaObject,
         {GraphicStudyLifecycle::GraphDataProperty, GraphicStudyLifecycle::GraphAppearanceProperty,
          GraphicStudyLifecycle::GraphViewportProperty}},
        {&StudyGraphSurface::staticMetaObject,
         {StudyGraphSurface::DataProperty, StudyGraphSurface::AppearanceProperty,
          StudyGraphSurface::ViewportProperty}},
        {&Orvane::ViewModels::GraphColorItemViewModel::staticMetaObject,
         {Orvane::ViewModels::GraphColorItemViewModel::ColorProperty,
          Orvane::ViewModels::GraphColorItemViewModel::PreviewBrushProperty,
          Orvane::ViewModels::GraphColorItemViewModel::HasExplicitColorProperty}},
        {&Orvane::ViewModels::GraphDevHarnessViewModel::staticMetaObject,
         {Orvane::ViewModels::GraphDevHarnessViewModel::SelectedScenarioIndexProperty,
          Orvane::ViewModels::GraphDevHarnessViewModel::DataProperty,
          Orvane::ViewModels::GraphDevHarnessViewModel::ViewportProperty}},
        {&Orvane::ViewModels::GraphSettingsViewModel::staticMetaObject,
         {Orvane::ViewModels::GraphSettingsViewModel::IsDirtyProperty}},
    };
    for (const Declared &entry : declared) {
        for (const PropertyName name : entry.Names) {
            const QByteArray text = name.View().toLatin1();
            SCOPED_TRACE((QByteArray(entry.Class->className()) + "::" + text).toStdString());
            EXPECT_GE(entry.Class->indexOfProperty(text.constData()), 0);
        }
    }
}
