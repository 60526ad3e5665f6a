/*
 * Tests an ephemeris study in two groups. StudyModel checks the state a study keeps: its defaults,
 * the body set tied to its origin, the checks after reading and the columns of its records.
 * StudyRun starts GenerateRecords and waits with Await, which also brings a run's failure back
 * into the test. The tests steer and inspect a run through the stub it shares with them: Motions
 * sets positions, OnPosition hooks into the computing and Calls tells how much was computed. Runs
 * need the thread pool, so a test that shuts it down must start it again.
 */
#include <Qv.TestSupport/TestCultures.h>

#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Base/RecordGeneratorBase.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.SwissEphemeris/TestSupport/StubEphemeris.h>

#include <QThread>

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>

using namespace Qv::RecordGenerators;
using namespace Qv::RecordGenerators::Studies;
using Qv::Platform::ArgumentNullError;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::Platform::InvalidDataError;
using Qv::Platform::OperationCanceledError;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::HelioEphemerisBodies;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::TimeUnit;
using Qv::SwissEphemeris::ZodiacSystem;
using Qv::TestSupport::Await;
using Qv::TestSupport::StubEphemeris;
using testing::StrEq;
using testing::ThrowsMessage;

// Registering during static initialisation puts the environment in place before the tests start.
// GoogleTest takes ownership of the pointer, so nothing here may delete it.
[[maybe_unused]] static testing::Environment *const s_Pool
    = testing::AddGlobalTestEnvironment(new Qv::TestSupport::PoolEnvironment);

namespace {

// Looks among the geocentric bodies first and turns to the heliocentric ones when the answer
// carries another number. B(14), Earth, comes from the second set, which lets a test give a study
// a body its origin does not offer.
Body B(int nbr)
{
    static const GeoEphemerisBodies geo;
    static const HelioEphemerisBodies helio;
    const Body body = geo.GetBody(nbr);
    return body.Nbr() == nbr ? body : helio.GetBody(nbr);
}

// With UTC as the zone no clock change can skip or repeat a step, so expected times can be written
// as plain dates.
std::shared_ptr<Location> Utc()
{
    return std::make_shared<Location>(QStringLiteral("Greenwich"), QStringLiteral("UTC"), 51.48,
                                      0.0, 150.0);
}

// An ephemeris study that computes with a stub instead of the native library.
class StubbedStudy final : public EphemeridesStudy
{
public:
    explicit StubbedStudy(Qv::SwissEphemeris::CoordinateOrigin origin
                          = CoordinateOrigin::Geocentric,
                          Qv::SwissEphemeris::ReferencePlane plane = ReferencePlane::Ecliptic)
        : EphemeridesStudy(QStringLiteral("Sun and Moon"), Utc(), ZodiacSystem::Tropical, origin,
                           plane, DateTime(1960, 1, 1, 17, 45), DateTime(1960, 1, 11))
        , Ephemeris(std::make_shared<StubEphemeris>(origin, plane))
    { }

    // Made once for the constructor's origin and plane; a later SetCoordinateOrigin on the study
    // does not change the stub.
    std::shared_ptr<StubEphemeris> Ephemeris;

protected:
    // Hands out the same stub each time, so Calls goes on growing from run to run and tests can
    // compare its size before and after one.
    std::shared_ptr<Qv::SwissEphemeris::IEphemeris> BuildEphemeris() const override
    {
        return Ephemeris;
    }
};

} // namespace

TEST(StudyModel, NewStudyDefaults)
{
    EphemeridesStudy study(QStringLiteral("E"), Utc(), ZodiacSystem::Sidereal,
                           CoordinateOrigin::Topocentric, ReferencePlane::Equatorial,
                           DateTime(2000, 1, 1), DateTime(2030, 1, 1));
    EXPECT_EQ(study.DefaultName(), "Ephemeris");
    EXPECT_EQ(study.Name(), "E");
    EXPECT_FALSE(study.Id().isNull());
    EXPECT_NE(study.Id(), StubbedStudy().Id());
    EXPECT_EQ(study.Interval(), 1);
    EXPECT_EQ(study.TimeUnit(), TimeUnit::Days);
    EXPECT_EQ(study.StartTime().count(), 0);
    EXPECT_TRUE(study.Bodies().empty());
    EXPECT_TRUE(study.Metrics().empty());
    EXPECT_TRUE(study.Records().empty());
    EXPECT_TRUE(study.RecordMetrics().empty());
    // A topocentric study shares the geocentric body set.
    EXPECT_NE(dynamic_cast<const GeoEphemerisBodies *>(study.EphemerisBodies().get()), nullptr);
}

TEST(StudyModel, OriginChangeReplacesTheBodySetOnlyAcrossHeliocentric)
{
    StubbedStudy study;
    // The comparisons below are by pointer: geocentric to topocentric must keep the very same set
    // object, while a move to or from heliocentric swaps it.
    const auto geo = study.EphemerisBodies();
    study.SetCoordinateOrigin(CoordinateOrigin::Topocentric);
    EXPECT_EQ(study.EphemerisBodies(), geo);
    EXPECT_EQ(study.CoordinateOrigin(), CoordinateOrigin::Topocentric);
    study.SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    const auto helio = study.EphemerisBodies();
    EXPECT_NE(dynamic_cast<const HelioEphemerisBodies *>(helio.get()), nullptr);
    study.SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    EXPECT_EQ(study.EphemerisBodies(), helio);
    study.SetCoordinateOrigin(CoordinateOrigin::Geocentric);
    EXPECT_NE(dynamic_cast<const GeoEphemerisBodies *>(study.EphemerisBodies().get()), nullptr);
}

TEST(StudyModel, AfterReadingDropsBodiesTheOriginDoesNotOffer)
{
    StubbedStudy study(CoordinateOrigin::Heliocentric);
    // SetBodies accepts bodies the origin does not offer; OnDeserialized filters them. The
    // heliocentric set lacks the Sun and the Moon, so Mars and Earth stay, in their old order.
    study.SetBodies({B(0), B(1), B(4), B(14)});
    study.OnDeserialized();
    ASSERT_EQ(study.Bodies().size(), 2u);
    EXPECT_EQ(study.Bodies()[0].Name(), "Mars");
    EXPECT_EQ(study.Bodies()[1].Name(), "Earth");
}

TEST(StudyModel, AfterReadingRefusesUndefinedSettingsInOrder)
{
    struct Case
    {
        int zodiac, origin, plane, unit;
        const char *setting;
        int value;
    };
    // Rows that fail early also carry bad later settings, so the message proves the order of the
    // checks: zodiac, origin, plane, unit. In the first row all four are undefined and the zodiac
    // is reported. In the fourth, 2 passes as an origin but is refused as a plane.
    const Case cases[] = {
        {2, 9, 9, 9, "ZodiacSystem", 2},       {0, 3, 9, 9, "CoordinateOrigin", 3},
        {0, -1, 9, 9, "CoordinateOrigin", -1}, {1, 2, 2, 9, "ReferencePlane", 2},
        {0, 0, 1, 9, "TimeUnit", 9},           {0, 0, 1, 6, "TimeUnit", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        StubbedStudy study;
        // The setters take undefined values without complaint, as the refusal is left to
        // OnDeserialized.
        study.SetZodiacSystem(static_cast<ZodiacSystem>(c.zodiac));
        study.SetCoordinateOrigin(static_cast<CoordinateOrigin>(c.origin));
        study.SetReferencePlane(static_cast<ReferencePlane>(c.plane));
        study.SetTimeUnit(static_cast<TimeUnit>(c.unit));
        EXPECT_THAT([&] { study.OnDeserialized(); },
                    ThrowsMessage<InvalidDataError>(StrEq(
                        QStringLiteral("The study 'Sun and Moon' has %1 %2, which this version "
                                       "does not recognise. The file may have been saved by a "
                                       "newer version.")
                            .arg(QLatin1String(c.setting))
                            .arg(c.value)
                            .toStdString())));
    }
    StubbedStudy valid;
    valid.SetTimeUnit(TimeUnit::Years);
    EXPECT_NO_THROW(valid.OnDeserialized());
}

TEST(StudyModel, ColumnsAreRebuiltForRecordsReadWithoutThem)
{
    StubbedStudy study(CoordinateOrigin::Geocentric, ReferencePlane::Equatorial);
    study.SetBodies({B(0), B(1)});
    EXPECT_TRUE(study.RecordMetrics().empty());
    const auto record = std::make_shared<const Records::Record>(
        Qv::SwissEphemeris::DateTimeUTC(1960, 1, 1, 0, 0, 0.0), DateTime(1960, 1, 1),
        Records::RecordType::GeocentricEphemeris, QStringLiteral("Geocentric Ephemeris"),
        Records::RecordValues());
    // The record holds no values and is listed three times, yet ten columns are expected: they
    // follow from the study's two bodies, five each, not from the records.
    study.SetRecords({record, record, record});
    ASSERT_EQ(study.RecordMetrics().size(), 10u);
    EXPECT_EQ(study.RecordMetrics()[0].Header(), "Sun Right Asc");
    // Index 7 is the Moon's third column, after the Sun's five.
    EXPECT_EQ(study.RecordMetrics()[7].Header(), "Moon Declination");
}

TEST(StudyModel, FirstStepIsTheStartDateAtTheStartTime)
{
    StubbedStudy study;
    study.SetStartDateTime(DateTime(2024, 3, 10, 17, 45));
    study.SetStartTime(std::chrono::hours(6));
    // The 17:45 given with the date gives way to the start time of six hours.
    EXPECT_EQ(study.FirstStepDateTime(), DateTime(2024, 3, 10, 6, 0));
}

TEST(StudyRun, RecordsAndColumnsOfARun)
{
    StubbedStudy study;
    study.SetBodies({B(0), B(1)});
    study.SetStartTime(std::chrono::hours(12));
    study.Ephemeris->Motions[0] = {280.5, 1.0};
    std::mutex mutex;
    std::vector<int> progress;
    Await(study.GenerateRecords(
        [&](int p) {
            // The lock allows for calls from pool threads. Reading the list without it further
            // down relies on Await having seen the run end.
            std::lock_guard lock(mutex);
            progress.push_back(p);
        },
        {}, Qv::TestSupport::CommaCulture()));
    ASSERT_EQ(study.Records().size(), 10u); // Jan 1 12:00 to Jan 10 12:00
    EXPECT_EQ(study.Records()[0]->DateTime(), DateTime(1960, 1, 1, 12));
    EXPECT_EQ(study.Records()[9]->DateTime(), DateTime(1960, 1, 10, 12));
    // 281 is 280.5 plus 0.5, half a day at a motion of 1.0. The decimal comma shows that the
    // culture passed to the run formats the values.
    EXPECT_EQ(study.Records()[0]->RecordMetrics().Value(0), "281,00000");
    EXPECT_EQ(study.RecordMetrics().size(), 10u);
    EXPECT_EQ(study.RecordMetrics()[5].Header(), "Moon Longitude");
    // Each number is the time elapsed out of the 9.5 days from noon on 1 January to the end,
    // rounded down: one day gives 10.5, so 10; two give 21.05, so 21; nine give 94.7, so 94. The
    // first step, at 0, brings no report.
    EXPECT_EQ(progress, std::vector<int>({10, 21, 31, 42, 52, 63, 73, 84, 94}));
}

TEST(StudyRun, CancelledRunLeavesNoRecordsAndTheNextRunStartsAfresh)
{
    StubbedStudy study;
    study.SetBodies({B(0)});
    std::stop_source stop;
    std::atomic<int> calls = 0;
    study.Ephemeris->OnPosition = [&](int, double) {
        // The count is atomic because pool threads may call the hook. Exactly one call sees 4,
        // partway through the ten steps.
        if (++calls == 4)
            stop.request_stop();
    };
    EXPECT_THROW(Await(study.GenerateRecords(nullptr, stop.get_token(), Culture::Invariant())),
                 OperationCanceledError);
    EXPECT_TRUE(study.Records().empty());
    // The columns outlive the cancelled run: five for the one body.
    EXPECT_EQ(study.RecordMetrics().size(), 5u);

    study.Ephemeris->OnPosition = nullptr;
    Await(study.GenerateRecords(nullptr, {}, Culture::Invariant()));
    EXPECT_EQ(study.Records().size(), 10u);

    // Stopped before it is queued: nothing runs.
    std::stop_source early;
    early.request_stop();
    // The ten records of the run before must go even though this one computes nothing, which the
    // unchanged call count shows.
    const auto before = study.Ephemeris->Calls.size();
    EXPECT_THROW(Await(study.GenerateRecords(nullptr, early.get_token(), Culture::Invariant())),
                 OperationCanceledError);
    EXPECT_TRUE(study.Records().empty());
    EXPECT_EQ(study.Ephemeris->Calls.size(), before);
}

TEST(StudyRun, ARefusedRunLeavesNoRecordsAndComputesNothing)
{
    using Qv::RecordGenerators::Base::RecordGeneratorBase;
    struct Case
    {
        const char *name;
        // Makes the one change that gets the second run refused.
        std::function<void(StubbedStudy &)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"interval", [](StubbedStudy &s) { s.SetInterval(0); },
         "The time step must be at least 1; the study's interval is 0."},
        {"location", [](StubbedStudy &s) { s.SetLocation(nullptr); },
         "The study has no location. Choose a location and try again."},
        {"zone",
         [](StubbedStudy &s) {
             s.SetLocation(
                 std::make_shared<Location>(QStringLiteral("Nowhere"), QString(), 0, 0, 0));
         },
         "The location 'Nowhere' has no time zone. Edit the location to give it one."},
        {"body",
         [](StubbedStudy &s) {
             // A run refuses a body its origin does not offer, whereas OnDeserialized drops it.
             s.SetBodies({B(0), B(14)});
         },
         "The body 'Earth' (number 14) is not offered for a geocentric study; remove it from the "
         "study."},
        {"memory", [](StubbedStudy &) { RecordGeneratorBase::SetMemoryLimitForTesting(1000); },
         "The study would compute about 10 steps, which need about 3.2 kB of memory; this "
         "computer can spare 1000 bytes for them. Choose a longer time step or a shorter date "
         "range."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StubbedStudy study;
        study.SetBodies({B(0)});
        Await(study.GenerateRecords(nullptr, {}, Culture::Invariant()));
        // Without these ten records, finding the list empty after the refusal would prove nothing.
        ASSERT_EQ(study.Records().size(), 10u);
        const auto calls = study.Ephemeris->Calls.size();
        c.spoil(study);
        try {
            Await(study.GenerateRecords(nullptr, {}, Culture::Invariant()));
            // Records the failure and carries on, so the memory limit is still lifted below.
            ADD_FAILURE() << "the run was not refused";
        } catch (const Qv::Platform::ArgumentError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // The limit is static and outlasts the study. Left at 1000 bytes it would refuse later
        // runs too, as ten steps need about 3.2 kB, some 320 bytes each.
        RecordGeneratorBase::SetMemoryLimitForTesting(std::nullopt);
        EXPECT_TRUE(study.Records().empty());
        EXPECT_EQ(study.Ephemeris->Calls.size(), calls);
    }
}

TEST(StudyRun, AStudyLetGoMidRunLivesUntilItsRunHasEnded)
{
    auto study = std::make_shared<StubbedStudy>();
    study->SetBodies({B(0)});
    std::promise<void> open;
    // A shared future can be copied along with the hook and waited on by several calls; once the
    // gate is open, each wait returns at once.
    study->Ephemeris->OnPosition = [opened = open.get_future().share()](int, double) {
        opened.wait();
    };
    const std::weak_ptr<StubbedStudy> watch = study;
    QFuture<void> run = study->GenerateRecords(nullptr, {}, Culture::Invariant());
    // The run cannot have ended, since its first position waits at the gate. A study still alive
    // after this reset is therefore held by the run itself.
    study.reset();
    EXPECT_FALSE(watch.expired());
    // Must come before Await, or the run and the test would wait for each other.
    open.set_value();
    Await(run);
}

TEST(StudyRun, PoolShutdownStopsARunningGeneration)
{
    using Qv::SwissEphemeris::SwissEphemerisThreadPool;
    StubbedStudy study;
    study.SetBodies({B(0)});
    study.SetTimeUnit(TimeUnit::Minutes); // 14,400 steps
    std::promise<void> started;
    std::atomic<int> calls = 0;
    study.Ephemeris->OnPosition = [&](int, double) {
        // A promise can be set only once, so the first call alone signals. Its loop ends only if
        // Shutdown clears IsInitialized before waiting for running work; otherwise both would
        // hang.
        if (++calls == 1) {
            started.set_value();
            // Hold the run until the shutdown has begun, then go on slowly.
            while (SwissEphemerisThreadPool::IsInitialized())
                QThread::msleep(1);
        }
        // Slows the remaining steps so that the run cannot finish before the stop reaches it.
        QThread::msleep(1);
    };
    QFuture<void> run = study.GenerateRecords(nullptr, {}, Culture::Invariant());
    started.get_future().wait();
    SwissEphemerisThreadPool::Shutdown();
    // Also makes sure the run is over before the locals its hook refers to go away.
    EXPECT_THROW(Await(run), OperationCanceledError);
    EXPECT_LT(calls, 14400);
    EXPECT_TRUE(study.Records().empty());
    // The global environment is not set up again between tests, so the pool must be back and ready
    // before the next one.
    SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
}

TEST(StudyRun, OriginWithoutAGeneratorFails)
{
    StubbedStudy study;
    // The setter accepts the undefined origin, and without OnDeserialized to refuse it the error
    // comes from the run.
    study.SetCoordinateOrigin(static_cast<CoordinateOrigin>(7));
    EXPECT_THAT([&] { Await(study.GenerateRecords(nullptr, {}, Culture::Invariant())); },
                ThrowsMessage<ArgumentOutOfRangeError>(
                    StrEq("The study's coordinate origin has no ephemeris record generator.")));
    EXPECT_TRUE(study.Records().empty());
}

TEST(StudyRun, HeliocentricAndTopocentricRunsStampTheirType)
{
    for (auto [origin, name] :
         {std::pair{CoordinateOrigin::Heliocentric, "Heliocentric Ephemeris"},
          std::pair{CoordinateOrigin::Topocentric, "Topocentric Ephemeris"}}) {
        SCOPED_TRACE(name);
        StubbedStudy study(origin);
        // Mars suits both origins; the Sun or the Moon would be refused in the heliocentric run.
        study.SetBodies({B(4)});
        Await(study.GenerateRecords(nullptr, {}, Culture::Invariant()));
        ASSERT_FALSE(study.Records().empty());
        EXPECT_EQ(study.Records()[0]->RecordTypeName(), name);
    }
}
