/*
 * Tests the aspect table study and the two graphic studies against a stub ephemeris, so expected
 * numbers can be worked out by hand. Most cases build a Stubbed study, set its bodies, change the
 * stub's motions or position hook, and call Run, which waits for the whole generation. The last
 * group tests the series sets and AxisRange directly, without a study.
 */
#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/AxisRange.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.SwissEphemeris/TestSupport/StubEphemeris.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <future>
#include <thread>

using namespace Orvane::Models;
using namespace Qv::RecordGenerators;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::Platform::InvalidDataError;
using Qv::Platform::InvalidOperationError;
using Qv::Platform::OperationCanceledError;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::HelioEphemerisBodies;
using Qv::SwissEphemeris::IEphemeris;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::TimeUnit;
using Qv::SwissEphemeris::ZodiacSystem;
using Qv::TestSupport::Await;
using Qv::TestSupport::StubEphemeris;
using testing::StrEq;
using testing::ThrowsMessage;

// Registered while statics are initialised, before any test starts. The framework takes ownership
// of the environment, so nothing here deletes it.
[[maybe_unused]] static testing::Environment *const s_Pool
    = testing::AddGlobalTestEnvironment(new Qv::TestSupport::PoolEnvironment);

namespace {

enum : int { Sun = 0, Moon = 1, Mars = 4, Jupiter = 5 };

// Looks the body up in the geocentric set for heliocentric studies too, which is how a test can
// give such a study the Sun or the Moon. The set is built once, on first use.
Body B(int nbr)
{
    static const GeoEphemerisBodies geo;
    return geo.GetBody(nbr);
}

// UTC has no daylight-saving changes, so daily steps are exactly one day apart.
std::shared_ptr<Location> Utc()
{
    return std::make_shared<Location>(QStringLiteral("Greenwich"), QStringLiteral("UTC"), 51.48,
                                      0.0, 150.0);
}

// A study kind computing with a stub ephemeris; ten daily steps from 1960-01-01.
template<typename Kind>
class Stubbed final : public Kind
{
public:
    // The end is not sampled: from 1 to 11 January in daily steps gives the 1st to the 10th, ten
    // samples.
    explicit Stubbed(CoordinateOrigin origin = CoordinateOrigin::Geocentric)
        : Kind(QStringLiteral("Study"), Utc(), ZodiacSystem::Tropical, origin,
               ReferencePlane::Ecliptic, DateTime(1960, 1, 1), DateTime(1960, 1, 11))
        , Ephemeris(std::make_shared<StubEphemeris>(origin))
    { }

    // Blocks until the run ends and lets its exception through, so tests can check failures around
    // this call.
    void Run() { Await(this->GenerateRecords(nullptr, {}, Culture::Invariant())); }

    // Public so that a test can change the stub, or replace it, between construction and a run.
    std::shared_ptr<StubEphemeris> Ephemeris;

protected:
    // Returns the same stub for each run, so hooks and motions set on it last until a test changes
    // them.
    std::shared_ptr<IEphemeris> BuildEphemeris() const override { return Ephemeris; }
};

} // namespace

TEST(ApplicationStudies, NewStudiesStartEmpty)
{
    Stubbed<AspectEphemeridesStudy> aspects;
    EXPECT_EQ(aspects.DefaultName(), "Aspect Ephemeris");
    EXPECT_TRUE(aspects.InnerBodies().empty() && aspects.OuterBodies().empty());
    EXPECT_TRUE(aspects.Aspects().empty() && aspects.BodyMetrics().empty()
                && aspects.AspectMetrics().empty());
    EXPECT_EQ(aspects.Interval(), 1);
    EXPECT_EQ(aspects.TimeUnit(), TimeUnit::Days);

    Stubbed<GraphicEphemeridesStudy> graphic;
    EXPECT_EQ(graphic.DefaultName(), "Graphic Ephemeris");
    EXPECT_FALSE(graphic.Series());
    EXPECT_TRUE(graphic.AxisRangeOverrides().empty());
    Stubbed<GraphicAspectEphemeridesStudy> graphicAspects;
    EXPECT_EQ(graphicAspects.DefaultName(), "Graphic Aspect Ephemeris");
    EXPECT_FALSE(graphicAspects.Series());
    EXPECT_TRUE(graphicAspects.AxisRangeOverrides().empty());
}

TEST(ApplicationStudies, AspectRunsHoldTheColumnsOfTheirBodiesAndPairs)
{
    // One choice of bodies, with the number of columns and the final header expected from it.
    struct Case
    {
        std::vector<int> inner;
        std::vector<int> outer;
        std::size_t values;
        QString lastHeader;
    };
    // Five columns for each body and three for each pair: 2 x 5 + 0 = 10, then 2 x 5 + 3 = 13. In
    // the first case the last header is the Sun's although the Sun is the inner body, because
    // columns follow rank and not the lists.
    const Case cases[] = {
        {{Sun}, {Moon}, 10, "Sun Speed"}, // the Moon ranks before the Sun: no pair
        {{Moon}, {Sun}, 13, "Moon/Sun Separation"},
        {{}, {}, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values);
        Stubbed<AspectEphemeridesStudy> study;
        for (int n : c.inner)
            study.InnerBodies().push_back(B(n));
        for (int n : c.outer)
            study.OuterBodies().push_back(B(n));
        study.Run();
        // Holds for the case without bodies too: the steps still give ten records, each with no
        // values.
        ASSERT_EQ(study.Records().size(), 10u);
        EXPECT_EQ(std::size_t(study.Records()[0]->RecordMetrics().Count()), c.values);
        EXPECT_EQ(study.RecordMetrics().size(), c.values);
        // Calling back() on an empty vector is undefined, so the case without columns skips this
        // check.
        if (c.values > 0) {
            EXPECT_EQ(study.RecordMetrics().back().Header(), c.lastHeader);
        }
        EXPECT_EQ(study.Records()[0]->RecordTypeName(), "Geocentric Aspect Ephemeris");
    }
}

TEST(ApplicationStudies, AspectStudyDropsUnofferedBodiesFromBothLists)
{
    Stubbed<AspectEphemeridesStudy> study(CoordinateOrigin::Heliocentric);
    // Each list pairs a body that the heliocentric set lacks, the Sun or the Moon, with one it
    // has, so both lists must lose exactly one.
    study.SetInnerBodies({B(Sun), B(Mars)});
    study.SetOuterBodies({B(Moon), B(Jupiter)});
    study.OnDeserialized();
    ASSERT_EQ(study.InnerBodies().size(), 1u);
    EXPECT_EQ(study.InnerBodies()[0].Nbr(), Mars);
    ASSERT_EQ(study.OuterBodies().size(), 1u);
    EXPECT_EQ(study.OuterBodies()[0].Nbr(), Jupiter);

    // 5 matches none of the origins that RunGeneratorAsync handles, so the run reaches its default
    // branch.
    study.SetCoordinateOrigin(static_cast<CoordinateOrigin>(5));
    EXPECT_THAT([&] { study.Run(); },
                ThrowsMessage<ArgumentOutOfRangeError>(
                    StrEq("The study's coordinate origin has no aspect record generator.")));
}

TEST(GraphicStudies, EphemerisRunStoresRawSeriesAndNoRecords)
{
    Stubbed<GraphicEphemeridesStudy> study;
    study.SetBodies({B(Sun), B(Moon)});
    // The two values are the starting longitude and the motion per day. The Sun stands still just
    // below 360, where any rounding or wrapping would show.
    study.Ephemeris->Motions[Sun] = {359.9999999, 0.0};
    study.Run();
    EXPECT_TRUE(study.Records().empty());
    // Two bodies with five columns each: the columns are still set up although no records are
    // kept.
    EXPECT_EQ(study.RecordMetrics().size(), 10u);
    const auto series = study.Series();
    ASSERT_TRUE(series);
    EXPECT_EQ(series->SampleCount(), 10);
    ASSERT_EQ(series->BodySeries().size(), 2u);
    EXPECT_EQ(series->BodySeries()[0].BodyNbr(), Sun);
    EXPECT_EQ(series->BodySeries()[1].BodyNbr(), Moon);
    for (const auto &body : series->BodySeries()) {
        EXPECT_EQ(body.Longitudes().size(), 10u);
        EXPECT_EQ(body.Latitudes().size(), 10u);
        EXPECT_EQ(body.Distances().size(), 10u);
        EXPECT_EQ(body.Speeds().size(), 10u);
    }
    EXPECT_EQ(series->BodySeries()[0].Longitudes()[3], 359.9999999); // neither wrapped nor cut
    // Julian days count in days, so a daily step is exactly 1.0.
    EXPECT_EQ(series->JulianDays()[1] - series->JulianDays()[0], 1.0);
}

TEST(GraphicStudies, AspectRunStoresOneSeriesPerPair)
{
    // The Moon ranks before the Sun, so this choice has no valid pair. The run must still store a
    // set, with ten samples and no pair series, and not leave the pointer null.
    Stubbed<GraphicAspectEphemeridesStudy> none;
    none.SetInnerBodies({B(Sun)});
    none.SetOuterBodies({B(Moon)});
    none.Run();
    ASSERT_TRUE(none.Series());
    EXPECT_TRUE(none.Series()->PairSeries().empty());
    EXPECT_EQ(none.Series()->SampleCount(), 10);

    Stubbed<GraphicAspectEphemeridesStudy> study;
    study.SetInnerBodies({B(Moon)});
    study.SetOuterBodies({B(Sun)});
    study.Ephemeris->Motions[Moon] = {0.0, 13.0};
    study.Ephemeris->Motions[Sun] = {0.0, 1.0};
    study.Run();
    ASSERT_EQ(study.Series()->PairSeries().size(), 1u);
    const AspectPairSeries &pair = study.Series()->PairSeries()[0];
    EXPECT_EQ(pair.InnerBodyNbr(), Moon);
    EXPECT_EQ(pair.OuterBodyNbr(), Sun);
    // The angle is the Moon's longitude less the Sun's, growing by 13 - 1 = 12 degrees a day,
    // which gives 9 x 12 = 108 on the tenth sample.
    EXPECT_EQ(pair.CycleAngles(), std::vector<double>({0, 12, 24, 36, 48, 60, 72, 84, 96, 108}));
    for (double separation : pair.Separations())
        EXPECT_LE(separation, 180.0);
}

TEST(GraphicStudies, FailedOrCancelledRunKeepsTheSeriesOfTheLastSuccess)
{
    Stubbed<GraphicEphemeridesStudy> study;
    study.SetBodies({B(Sun)});
    study.Run();
    // Holds a reference to the first set, so its address cannot be reused and the pointer
    // comparisons below are reliable.
    const auto first = study.Series();
    ASSERT_TRUE(first);

    // Throws only for times later than three days after Epoch, so earlier positions are still
    // computed normally.
    study.Ephemeris->OnPosition = [](int, double t) {
        if (t > StubEphemeris::Epoch + 3)
            throw Qv::Platform::InvalidOperationError(QStringLiteral("no data"));
    };
    EXPECT_THROW(study.Run(), InvalidOperationError);
    EXPECT_EQ(study.Series(), first);

    std::stop_source stop;
    // Requests the stop from inside a position call, so cancellation reaches a run that has
    // already begun, without relying on timing.
    study.Ephemeris->OnPosition = [&](int, double) {
        stop.request_stop();
    };
    EXPECT_THROW(Await(study.GenerateRecords(nullptr, stop.get_token(), Culture::Invariant())),
                 OperationCanceledError);
    EXPECT_EQ(study.Series(), first);

    // Clears the hook so that the stub computes normally again and the run can succeed.
    study.Ephemeris->OnPosition = nullptr;
    study.Run();
    // A successful run must store a new set and not fill the old one, which other holders may
    // still be reading.
    ASSERT_NE(study.Series(), first);
    EXPECT_EQ(study.Series()->SampleCount(), 10);
    EXPECT_EQ(study.Series()->BodySeries()[0].Longitudes().size(), 10u);
}

TEST(GraphicStudies, AStudyLetGoMidRunLivesUntilItsRunHasStoredItsSeries)
{
    // Takes the study by value, so the reset below drops the test's last owning pointer.
    const auto check = [](auto study, auto &&chooseBodies) {
        chooseBodies(*study);
        std::promise<void> open;
        // Each position call waits for the gate, so the run cannot finish before the study has
        // been let go. A shared future allows many such waits.
        study->Ephemeris->OnPosition = [opened = open.get_future().share()](int, double) {
            opened.wait();
        };
        const std::weak_ptr<Studies::GeneratorStudy> watch = study;
        QFuture<void> run = study->GenerateRecords(nullptr, {}, Culture::Invariant());
        study.reset();
        // Only the run can own the study at this point. Were it gone already, the continuation
        // would store its series in a destroyed object.
        EXPECT_FALSE(watch.expired());
        // Has to come before the wait below; with the gate shut, the run would never end.
        open.set_value();
        Await(run);
    };
    check(std::make_shared<Stubbed<GraphicEphemeridesStudy>>(),
          [](auto &s) { s.SetBodies({B(Sun)}); });
    check(std::make_shared<Stubbed<GraphicAspectEphemeridesStudy>>(), [](auto &s) {
        s.SetInnerBodies({B(Moon)});
        s.SetOuterBodies({B(Sun)});
    });
}

TEST(GraphicStudies, HeliocentricRunNeedsAHeliocentricEphemeris)
{
    Stubbed<GraphicAspectEphemeridesStudy> study(CoordinateOrigin::Heliocentric);
    // Both bodies are valid for a heliocentric study, which leaves the ephemeris's origin as the
    // only mismatch.
    study.Ephemeris = std::make_shared<StubEphemeris>(CoordinateOrigin::Geocentric);
    study.SetInnerBodies({B(Mars)});
    study.SetOuterBodies({B(Jupiter)});
    EXPECT_THAT([&] { study.Run(); },
                ThrowsMessage<InvalidOperationError>(testing::StartsWith(
                    "Heliocentric record generation requires an ephemeris constructed with")));
    EXPECT_FALSE(study.Series());
}

TEST(SeriesSets, SeparationsFoldCycleAnglesAboveHalfACircle)
{
    const AspectPairSeries pair(1, 0, {0.0, 90.0, 180.0, 200.0, 359.5});
    // Up to 180 an angle stays as it is; above that it becomes 360 less the angle: 200 gives 160
    // and 359.5 gives 0.5.
    EXPECT_EQ(pair.Separations(), std::vector<double>({0.0, 90.0, 180.0, 160.0, 0.5}));

    // Four threads ask the same object for its separations and must all get the address of one
    // vector, filled once with 360 - 270 = 90. Each thread writes its own slot.
    const AspectPairSeries shared(1, 0, std::vector<double>(1000, 270.0));
    const std::vector<double> *seen[4] = {};
    std::vector<std::thread> readers;
    for (auto &slot : seen)
        readers.emplace_back([&slot, &shared] { slot = &shared.Separations(); });
    // Every thread is joined before the slots are read, so those reads do not race with the
    // writes.
    for (auto &reader : readers)
        reader.join();
    for (const auto *slot : seen)
        EXPECT_EQ(slot, &shared.Separations());
    EXPECT_EQ(shared.Separations()[999], 90.0);
}

TEST(SeriesSets, ArraysThatDisagreeWithTheSampleCountAreRefused)
{
    EXPECT_THAT(
        [] {
            // Two samples with an empty distance array. The other arrays have the right length, so
            // the message must name the distance series.
            EphemerisSeriesSet({1.0, 2.0}, {EphemerisBodySeries(4, {1, 2}, {1, 2}, {}, {1, 2})});
        },
        ThrowsMessage<InvalidDataError>(
            StrEq("The distance series of body 4 holds 0 values for 2 samples.")));
    EXPECT_THAT([] { AspectSeriesSet({1.0}, {AspectPairSeries(1, 0, {})}); },
                ThrowsMessage<InvalidDataError>(StrEq(
                    "The cycle-angle series of bodies 1 and 0 holds 0 values for 1 samples.")));
    // Empty arrays are accepted when there are no samples either: the rule is equal length, not at
    // least one value.
    EXPECT_EQ(EphemerisSeriesSet({}, {EphemerisBodySeries(4, {}, {}, {}, {})}).SampleCount(), 0);
}

TEST(SeriesSets, AxisRangesCompareNaNAsEqual)
{
    const double nan = std::nan("");
    EXPECT_EQ(AxisRange(0, 360), AxisRange(0, 360));
    // With a plain comparison of doubles this range would differ from itself, since NaN equals
    // nothing.
    EXPECT_EQ(AxisRange(nan, 1), AxisRange(nan, 1));
    EXPECT_NE(AxisRange(nan, 1), AxisRange(0, 1));
    EXPECT_NE(AxisRange(0, 360), AxisRange(0, 180));
}
