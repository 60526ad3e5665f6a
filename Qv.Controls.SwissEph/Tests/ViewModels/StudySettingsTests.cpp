#include "StudyFixture.h"

#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace StudyTesting;
using Qv::AppServices::SwissEph::Presets::EphemerisPreset;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::ZodiacSystem;
using testing::ElementsAre;
using Fields = Qv::Controls::SwissEph::ViewModels::IStudySettingsFields;
using Settings = Qv::Controls::SwissEph::ViewModels::IEphemerisStudySettingsViewModel;
using Study = Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;

namespace {

std::shared_ptr<Location> Place(const char *name)
{
    return std::make_shared<Location>(QString::fromLatin1(name), QStringLiteral("Europe/Paris"),
                                      48.85, 2.35, 100);
}

// Settings only: a generator study view model over settings that are not a study.
class SettingsOnly final : public Qv::SwissEphemeris::IEphemerisGeneratorStudy
{
    using Origin = Qv::SwissEphemeris::CoordinateOrigin;
    using Plane = Qv::SwissEphemeris::ReferencePlane;
    using Zodiac = Qv::SwissEphemeris::ZodiacSystem;
    using Place = std::shared_ptr<Qv::SwissEphemeris::Location>;

public:
    QString Name() const override { return {}; }
    Place Location() const override { return {}; }
    void SetLocation(Place) override { }
    Zodiac ZodiacSystem() const override { return {}; }
    void SetZodiacSystem(Zodiac) override { }
    Origin CoordinateOrigin() const override { return {}; }
    void SetCoordinateOrigin(Origin) override { }
    Plane ReferencePlane() const override { return {}; }
    void SetReferencePlane(Plane) override { }
    std::shared_ptr<const Qv::SwissEphemeris::EphemerisBodies> EphemerisBodies() const override
    {
        return {};
    }
    Qv::Platform::DateTime StartDateTime() const override { return {}; }
    void SetStartDateTime(const Qv::Platform::DateTime &) override { }
    Qv::Platform::DateTime EndDateTime() const override { return {}; }
    void SetEndDateTime(const Qv::Platform::DateTime &) override { }
};

class BareGenerator final : public EphemerisGeneratorStudyViewModel
{
    Q_OBJECT

public:
    BareGenerator(std::shared_ptr<Qv::SwissEphemeris::IEphemerisGeneratorStudy> model,
                  std::shared_ptr<const EphemerisStudyServices> services)
        : EphemerisGeneratorStudyViewModel(std::move(model), std::move(services))
    { }
    bool ParametersAreDefined() const override { return true; }
    QString ResultsNoun() const override { return QStringLiteral("Results"); }
};

} // namespace

TEST(StudySettings, AnUnchangedValueAnnouncesNothingAndLeavesTheStudyClean)
{
    StudyFixture f;
    f.Study->SetZodiacSystem(ZodiacSystem::Tropical);
    f.Study->SetReferencePlane(ReferencePlane::Ecliptic);
    f.Study->SetStartDateTime(f.Model->StartDateTime());
    f.Study->SetLocation(f.Model->Location());
    EXPECT_THAT(f.TakeChanges(), testing::IsEmpty());
    EXPECT_FALSE(f.Study->IsDirty());

    f.Study->SetZodiacSystem(ZodiacSystem::Sidereal);
    EXPECT_EQ(f.Model->ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_THAT(f.TakeChanges(), ElementsAre(Study::ZodiacSystemProperty, Study::IsDirtyProperty));
    EXPECT_EQ(f.Study->ZodiacSystemChoice()->SelectedItem()->Value(), ZodiacSystem::Sidereal);
}

TEST(StudySettings, APlaneChangeIsAnnouncedThenMakesTheStudyDirtyThenRaisesItsEvent)
{
    StudyFixture f;
    QObject::connect(f.Study.get(), &EphemerisGeneratorStudyViewModel::ReferencePlaneChanged,
                     f.Study.get(), [&] { f.Changes << "<ReferencePlaneChanged>"; });
    f.Study->SetReferencePlane(ReferencePlane::Equatorial);
    EXPECT_THAT(f.TakeChanges(), ElementsAre(Study::ReferencePlaneProperty, Study::IsDirtyProperty,
                                             "<ReferencePlaneChanged>"));
    EXPECT_EQ(f.Study->ReferencePlaneChoice()->Value(), ReferencePlane::Equatorial);

    f.Study->SetReferencePlane(ReferencePlane::Ecliptic);
    EXPECT_THAT(f.TakeChanges(),
                ElementsAre(Study::ReferencePlaneProperty, "<ReferencePlaneChanged>"))
        << "a dirty study announces IsDirty no more";
}

TEST(StudySettings, OnlyAnOriginChangeAcrossHeliocentricReplacesTheOfferedBodies)
{
    StudyFixture f;
    std::vector<CoordinateOrigin> originWhenReoffered;
    QObject::connect(f.Study->Bodies()->Items(), &Qv::Platform::ObservableListBase::Changed,
                     f.Study.get(), [&] {
                         originWhenReoffered.push_back(
                             f.Study->CoordinateOriginChoice()->SelectedItem()->Value());
                     });

    f.Study->SetCoordinateOrigin(CoordinateOrigin::Topocentric);
    EXPECT_THAT(originWhenReoffered, testing::IsEmpty());
    EXPECT_TRUE(f.Study->IsDirty());

    f.Study->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    ASSERT_FALSE(originWhenReoffered.empty());
    EXPECT_EQ(originWhenReoffered.front(), CoordinateOrigin::Heliocentric)
        << "the choice is refreshed before the bodies are offered again";
}

TEST(StudySettings, ChoosingALocationSetsItAndChoosingNoneKeepsIt)
{
    StudyFixture f;
    const auto paris = Place("Paris");
    f.Study->SetSelectedLocation(paris);
    EXPECT_EQ(f.Study->Location(), paris);
    EXPECT_THAT(f.TakeChanges(), ElementsAre(Fields::SelectedLocationProperty,
                                             Settings::LocationProperty, Study::IsDirtyProperty));

    f.Study->SetSelectedLocation(nullptr);
    EXPECT_THAT(f.TakeChanges(), ElementsAre(Fields::SelectedLocationProperty));
    EXPECT_EQ(f.Study->Location(), paris);
    EXPECT_EQ(f.Study->Locations(), &f.Fakes.Locations->Items()) << "the shared list itself";
}

TEST(StudySettings, APresetAppliesWhatTheStudyOffers)
{
    struct Case
    {
        const char *Name;
        std::optional<CoordinateOrigin> Fixed;
        CoordinateOrigin Expected;
    };
    const Case cases[] = {
        {"every origin offered", std::nullopt, CoordinateOrigin::Topocentric},
        {"a fixed origin stays", CoordinateOrigin::Heliocentric, CoordinateOrigin::Heliocentric},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        StudyFixture f({}, c.Fixed);
        const auto paris = Place("Paris");
        f.Study->ApplyEphemerisPreset(
            EphemerisPreset(QStringLiteral("p"), paris, ZodiacSystem::Sidereal,
                            CoordinateOrigin::Topocentric, ReferencePlane::Equatorial));
        EXPECT_EQ(f.Study->Location(), paris);
        EXPECT_EQ(f.Study->SelectedLocation(), paris);
        EXPECT_EQ(f.Study->ZodiacSystem(), ZodiacSystem::Sidereal);
        EXPECT_EQ(f.Study->ReferencePlane(), ReferencePlane::Equatorial);
        EXPECT_EQ(f.Study->CoordinateOrigin(), c.Expected);
        EXPECT_EQ(f.Model->CoordinateOrigin(), c.Expected);
    }
}

TEST(StudySettings, PresetCommandsCaptureTheSettingsAndFollowTheLock)
{
    StudyFixture f;
    f.Fakes.StudyDialogs->Names << QStringLiteral("Home");
    f.Study->SetReferencePlane(ReferencePlane::Equatorial);
    Qv::TestSupport::RunUntilDone(f.Study->EphemerisPresetCommands()->NewCmd()->ExecuteAsync());
    ASSERT_EQ(f.Fakes.EphemerisPresets->Presets().Count(), 1);
    const auto preset = f.Fakes.EphemerisPresets->Presets().At(0);
    EXPECT_EQ(preset->Location(), f.Model->Location());
    EXPECT_EQ(preset->ReferencePlane(), ReferencePlane::Equatorial);

    QSignalSpy asked(f.Study->EphemerisPresetCommands()->ApplyCmd(),
                     &Qv::Platform::ICommand::CanExecuteChanged);
    f.Study->SetIsLocked(true);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_FALSE(f.Study->EphemerisPresetCommands()->NewCmd()->CanExecute());
}

TEST(StudySettings, OnlyTheHeldLayoutsColumnsMakeTheStudyDirty)
{
    StudyFixture f;
    const auto replaced = f.Study->DataGridLayout();
    auto layout = std::make_shared<Qv::Library::DataGridLayout>();
    f.Study->SetDataGridLayout(layout);
    f.Study->SetDataGridLayout(nullptr);
    EXPECT_EQ(f.Study->DataGridLayout(), layout);
    EXPECT_THAT(f.TakeChanges(), testing::IsEmpty()) << "replacing the layout announces nothing";

    replaced->ColumnLayouts()->Add(std::make_shared<Qv::Library::ColumnLayout>());
    EXPECT_FALSE(f.Study->IsDirty()) << "the old layout is no longer watched";
    layout->ColumnLayouts()->Add(std::make_shared<Qv::Library::ColumnLayout>());
    EXPECT_TRUE(f.Study->IsDirty());
}

TEST(StudySettings, DisposingStopsTheEventsAndHappensOnce)
{
    StudyFixture f;
    QSignalSpy started(f.Study.get(), &EphemerisGeneratorStudyViewModel::GenerationStarted);
    f.Study->NotifyGenerationStarted();
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toUuid(), f.Model->Id());

    int plane = 0;
    QObject::connect(f.Study.get(), &EphemerisGeneratorStudyViewModel::ReferencePlaneChanged,
                     f.Study.get(), [&] { ++plane; });
    f.Study->Dispose();
    f.Study->Dispose();
    f.Study->NotifyGenerationStarted();
    f.Study->SetReferencePlane(ReferencePlane::Equatorial);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(plane, 0);
    EXPECT_EQ(f.Study->Bodies()->Items()->Count(), 0);
}

TEST(StudySettings, TheBundleAndTheModelAreCheckedWhenTheStudyIsBuilt)
{
    Qv::TestSupport::StudyServicesFakes fakes;
    EXPECT_THAT(
        [&] {
            ViewModelServices(fakes.Dialogs, fakes.StudyDialogs, fakes.Activity, fakes.Exporter,
                              fakes.Clipboard, fakes.Locations, fakes.EphemerisPresets,
                              fakes.BodyPresets, std::nullopt);
        },
        testing::Throws<Qv::Platform::ArgumentNullError>(testing::Property(
            &Qv::Platform::ArgumentError::ParamName, QStringLiteral("capabilities"))));

    EXPECT_THAT(
        [&] {
            BareGenerator(std::make_shared<SettingsOnly>(), fakes.Bundle()->EphemerisServices());
        },
        testing::ThrowsMessage<Qv::Platform::ArgumentError>(
            testing::EndsWith("SettingsOnly implements IEphemerisGeneratorStudy but not IStudy. "
                              "Every generator study model must implement both: the settings "
                              "contract this view model reads, and the identity contract "
                              "StudyViewModel wraps.")));

    ViewModelServices::SetAmbientProvider({});
    EXPECT_THAT([] { ViewModelServices::Resolve(); },
                testing::ThrowsMessage<Qv::Platform::InvalidOperationError>(testing::StrEq(
                    "ViewModelServices.AmbientProvider has not been assigned. The hosting "
                    "application's composition root must assign it when it builds the service "
                    "container.")));
    const auto bundle = fakes.Bundle();
    ViewModelServices::SetAmbientProvider([bundle] { return bundle; });
    EXPECT_EQ(ViewModelServices::Resolve(), bundle);
    ViewModelServices::SetAmbientProvider({});
    EXPECT_TRUE(bundle->FailureReporter()) << "made over the message dialogs";
    EXPECT_TRUE(bundle->LoggerFactory());
}

#include "StudySettingsTests.moc"
