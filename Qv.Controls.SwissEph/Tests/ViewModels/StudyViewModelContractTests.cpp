#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacet.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemerisGeneratorStudyViewModel.h>
#include <Qv.RecordGenerators/Studies/Study.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Controls::SwissEph::ViewModels;
using Qv::SwissEphemeris::CoordinateOrigin;

namespace {

class PlainStudy final : public Qv::RecordGenerators::Studies::Study
{
public:
    PlainStudy()
        : Study(QStringLiteral("Sun"))
    { }
};

class Generator final : public EphemerisGeneratorStudyViewModel
{
    Q_OBJECT

public:
    Generator()
        : EphemerisGeneratorStudyViewModel(std::make_shared<PlainStudy>())
    { }
    bool ParametersAreDefined() const override { return true; }
    Qv::Platform::AsyncCommand *ExportToCsvCmd() const override { return nullptr; }
    bool IsRunning() const override { return false; }
    void SetIsRunComplete(bool) override { }
};

} // namespace

TEST(StudyViewModel, ARenameReachesTheModelAndMakesACleanStudyDirtyOnce)
{
    Generator study;
    QStringList changes;
    QObject::connect(&study, &Qv::Platform::ObservableObject::PropertyChanged, &study,
                     [&](const QString &name) { changes << name; });
    study.SetName(QStringLiteral("Sun"));
    EXPECT_TRUE(changes.isEmpty());
    study.SetName(QStringLiteral("Moon"));
    study.SetName(QStringLiteral("Mars"));
    EXPECT_EQ(study.Study()->Name(), QStringLiteral("Mars"));
    EXPECT_EQ(changes, (QStringList{"Name", "IsDirty", "Name"}));
}

TEST(EphemerisGeneratorStudyViewModel, ColumnChangesOfTheHeldLayoutMakeTheStudyDirty)
{
    Generator study;
    auto replaced = study.DataGridLayout();
    auto layout = std::make_shared<Qv::Library::DataGridLayout>();
    study.SetDataGridLayout(layout);
    study.SetDataGridLayout(nullptr);
    EXPECT_EQ(study.DataGridLayout(), layout);

    replaced->ColumnLayouts()->Add(std::make_shared<Qv::Library::ColumnLayout>());
    EXPECT_FALSE(study.IsDirty()) << "the old layout is no longer watched";
    layout->ColumnLayouts()->Add(std::make_shared<Qv::Library::ColumnLayout>());
    EXPECT_TRUE(study.IsDirty());
}

TEST(EphemerisGeneratorStudyViewModel, GenerationSignalsCarryTheStudyId)
{
    Generator study;
    study.Study()->SetId(QUuid::createUuid());
    QSignalSpy started(&study, &EphemerisGeneratorStudyViewModel::GenerationStarted);
    QSignalSpy stopped(&study, &EphemerisGeneratorStudyViewModel::GenerationStopped);
    study.NotifyGenerationStarted();
    study.NotifyGenerationStopped();
    ASSERT_EQ(started.count(), 1);
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toUuid(), study.Id());
    EXPECT_EQ(stopped.at(0).at(0).toUuid(), study.Id());
}

TEST(EnumChoiceFacet, ValueWritesThroughAnnouncesInOrderAndCallsBackOnARealChange)
{
    CoordinateOrigin stored = CoordinateOrigin::Topocentric;
    int callbacks = 0;
    EnumChoiceFacet<CoordinateOrigin> facet(
        [&] { return stored; }, [&](CoordinateOrigin v) { stored = v; }, [&] { ++callbacks; });
    EXPECT_EQ(facet.Name(), QStringLiteral("Topocentric"));
    EXPECT_TRUE(facet.OffersChoice());
    QStringList changes;
    QObject::connect(&facet, &Qv::Platform::ObservableObject::PropertyChanged, &facet,
                     [&](const QString &name) { changes << name; });

    facet.SetValue(CoordinateOrigin::Topocentric);
    EXPECT_TRUE(changes.isEmpty());
    facet.SetValue(CoordinateOrigin::Heliocentric);
    EXPECT_EQ(stored, CoordinateOrigin::Heliocentric);
    EXPECT_EQ(changes, (QStringList{"Value", "Name", "SelectedItem"}));
    EXPECT_EQ(facet.SelectedItem()->Name(), QStringLiteral("Heliocentric"));
    EXPECT_EQ(callbacks, 1);
}

TEST(EnumChoiceFacet, OfferingForcesTheSettingIntoRangeAndRefusesNothing)
{
    CoordinateOrigin stored = CoordinateOrigin::Topocentric;
    EnumChoiceFacet<CoordinateOrigin> facet(
        [&] { return stored; }, [&](CoordinateOrigin v) { stored = v; }, {},
        std::vector{CoordinateOrigin::Heliocentric, CoordinateOrigin::Heliocentric});
    EXPECT_EQ(stored, CoordinateOrigin::Heliocentric);
    EXPECT_EQ(facet.ItemCount(), 1);
    EXPECT_FALSE(facet.OffersChoice());
    EXPECT_FALSE(facet.TrySelect(CoordinateOrigin::Geocentric));

    EXPECT_THAT(
        [&] { facet.Offer({}); },
        testing::ThrowsMessage<Qv::Platform::ArgumentError>(testing::StrEq(
            "A CoordinateOrigin setting must offer at least one value; a dropdown with no items "
            "cannot present a choice.")));
}

#include "StudyViewModelContractTests.moc"
