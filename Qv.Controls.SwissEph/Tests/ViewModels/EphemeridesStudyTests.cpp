#include "StudyFixture.h"

#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace StudyTesting;
using Qv::RecordGenerators::Records::RecordMetricType;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::TestSupport::ScriptedEphemeridesStudy;
using testing::ElementsAre;

namespace {

constexpr int Ascendant = 1000;

QStringList MetricNames(const EphemeridesStudyViewModelBase &study)
{
    QStringList names;
    for (const auto &item : *study.Metrics()->Items())
        names << item->Name();
    return names;
}

QStringList TickedMetrics(const EphemeridesStudyViewModelBase &study)
{
    QStringList names;
    for (const auto &item : *study.Metrics()->Items()) {
        if (item->IsSelected())
            names << item->Name();
    }
    return names;
}

bool Offers(const EphemeridesStudyViewModelBase &study, int number)
{
    const auto &items = study.Bodies()->Items()->Items();
    return std::any_of(items.begin(), items.end(),
                       [number](const auto &item) { return item->Body().Nbr() == number; });
}

} // namespace

TEST(EphemeridesStudy, ANewStudyStartsWithTheDefaultMetricWithoutBecomingDirty)
{
    StudyFixture table;
    EXPECT_EQ(TickedMetrics(*table.Study), QStringList{"Sign Position"});
    EXPECT_EQ(table.Model->Metrics(), std::vector{EphemerisMetric::SignPosition});
    EXPECT_FALSE(table.Study->IsDirty());
    EXPECT_FALSE(table.Study->IsParametersDefined()) << "no body yet";

    // The graphic kind offers four metrics and starts with Longitude.
    auto model = std::make_shared<ScriptedEphemeridesStudy>();
    Qv::TestSupport::StudyServicesFakes fakes;
    MetricOffer graphic{[](ReferencePlane plane) {
                            auto items
                                = EphemeridesStudyViewModelBase::CreateSelectableMetrics(plane);
                            items.erase(items.begin() + 1);
                            return items;
                        },
                        EphemerisMetric::Longitude};
    TableStudy graph(model, fakes.Bundle(), std::nullopt, graphic);
    EXPECT_EQ(MetricNames(graph), (QStringList{"Longitude", "Latitude", "Distance", "Speed"}));
    EXPECT_EQ(TickedMetrics(graph), QStringList{"Longitude"});
    EXPECT_EQ(model->Metrics(), std::vector{EphemerisMetric::Longitude});
    graph.Dispose();
}

TEST(EphemeridesStudy, AStudyReadFromAFileShowsItsSelections)
{
    auto model = std::make_shared<ScriptedEphemeridesStudy>();
    model->SetMetrics({EphemerisMetric::Latitude, EphemerisMetric::Speed});
    const Qv::SwissEphemeris::GeoEphemerisBodies bodies;
    model->SetBodies({bodies.GetBody(Moon), bodies.GetBody(Sun)});
    StudyFixture f({}, std::nullopt, model);
    EXPECT_EQ(TickedMetrics(*f.Study), (QStringList{"Latitude", "Speed"}));
    EXPECT_THAT(f.ModelBodyNumbers(), ElementsAre(Moon, Sun)) << "left in the file's order";
    EXPECT_TRUE(f.Study->IsParametersDefined());
    EXPECT_FALSE(f.Study->IsDirty());
}

TEST(EphemeridesStudy, MetricNamesAndTheGateFollowThePlane)
{
    StudyFixture f;
    f.Tick({Sun});
    QSignalSpy metricsChanged(f.Study.get(),
                              &RecordGeneratorStudyViewModel::MetricSelectionsChanged);
    bool gateFlagSeen = false;
    QObject::connect(f.Study.get(), &RecordGeneratorStudyViewModel::MetricSelectionsChanged,
                     f.Study.get(), [&] { gateFlagSeen = f.Study->IsApplyingMetricPlaneGate(); });

    f.Study->SetReferencePlane(ReferencePlane::Equatorial);
    EXPECT_EQ(MetricNames(*f.Study),
              (QStringList{"Right Asc", "Sign Position", "Declination", "Distance", "Speed"}));
    EXPECT_EQ(TickedMetrics(*f.Study), QStringList{"Right Asc"}) << "held in place of the sign";
    EXPECT_EQ(f.Model->Metrics(), std::vector{EphemerisMetric::SignPosition})
        << "the model keeps the user's choice";
    EXPECT_GE(metricsChanged.count(), 1);
    EXPECT_TRUE(gateFlagSeen) << "views can tell the gate's changes from the user's";
    EXPECT_FALSE(f.Study->IsApplyingMetricPlaneGate());
    EXPECT_TRUE(f.Study->IsMetricTypeChosen(RecordMetricType::SignCoordinate));
    EXPECT_FALSE(f.Study->IsMetricTypeSelected(RecordMetricType::SignCoordinate));
    EXPECT_TRUE(f.Study->IsMetricTypeSelected(RecordMetricType::RightAscension));
    EXPECT_THROW(f.Study->IsMetricTypeSelected(RecordMetricType::Phase),
                 Qv::Platform::ArgumentOutOfRangeError);

    f.Study->SetReferencePlane(ReferencePlane::Ecliptic);
    EXPECT_EQ(MetricNames(*f.Study),
              (QStringList{"Longitude", "Sign Position", "Latitude", "Distance", "Speed"}));
    EXPECT_EQ(TickedMetrics(*f.Study), QStringList{"Sign Position"});
}

TEST(EphemeridesStudy, TheBodySelectionDecidesTheParametersAndTheColumns)
{
    StudyFixture f;
    QSignalSpy columns(f.Study.get(), &RecordGeneratorStudyViewModel::RecordColumnsChanged);
    f.Tick({Sun});
    EXPECT_TRUE(f.Study->IsParametersDefined());
    EXPECT_TRUE(f.Study->IsDirty());
    EXPECT_EQ(columns.count(), 1);

    f.Study->SetReferencePlane(ReferencePlane::Equatorial);
    for (const auto &item : *f.Study->Bodies()->Items())
        item->SetIsSelected(false);
    EXPECT_FALSE(f.Study->IsParametersDefined());
    EXPECT_EQ(columns.count(), 2);
    EXPECT_EQ(TickedMetrics(*f.Study), QStringList{"Sign Position"})
        << "without bodies the gate lets every metric be";

    f.Tick({Sun});
    f.Study->SetEndDateTime(f.Study->StartDateTime());
    EXPECT_FALSE(f.Study->IsParametersDefined());
}

TEST(EphemeridesStudy, OffersTheChartAnglesOnlyWithTheirCapability)
{
    StudyFixture without;
    EXPECT_FALSE(Offers(*without.Study, Ascendant));
    StudyFixture with({false, true});
    EXPECT_TRUE(Offers(*with.Study, Ascendant));
}

TEST(EphemeridesStudy, AHeliocentricOriginOffersItsBodiesAndTurnsTheSunIntoTheEarth)
{
    StudyFixture f;
    f.Tick({Sun, Moon});
    f.Study->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    EXPECT_TRUE(Offers(*f.Study, Earth));
    EXPECT_FALSE(Offers(*f.Study, Moon));
    EXPECT_THAT(f.ModelBodyNumbers(), ElementsAre(Earth));
    f.Study->SetCoordinateOrigin(CoordinateOrigin::Geocentric);
    EXPECT_THAT(f.ModelBodyNumbers(), ElementsAre(Moon, Sun));
}

TEST(EphemeridesStudy, ALockedStudyTellsItsListsToAskAgain)
{
    StudyFixture f;
    QSignalSpy select(f.Study->Bodies()->SelectCmd(), &Qv::Platform::ICommand::CanExecuteChanged);
    QSignalSpy clear(f.Study->Metrics()->ClearAllCmd(), &Qv::Platform::ICommand::CanExecuteChanged);
    QSignalSpy presets(f.Study->Bodies()->PresetCommands()->NewCmd(),
                       &Qv::Platform::ICommand::CanExecuteChanged);
    f.Study->SetIsLocked(true);
    EXPECT_EQ(select.count(), 1);
    EXPECT_EQ(clear.count(), 1);
    EXPECT_EQ(presets.count(), 1);
    EXPECT_FALSE(f.Study->Bodies()->PresetCommands()->NewCmd()->CanExecute());
}
