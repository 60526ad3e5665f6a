// Runs split into blocks of steps on several workers (the pool of these tests, started by the
// study tests, has two): the plan, and what a split run does with progress, failures and
// cancellation. That a split run gives exactly what one worker gives, for
// every study kind, is shown with the real ephemeris by the study models' tests.

#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/GeocentricEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/GraphicEphemerisSeriesGenerator.h>
#include <Qv.RecordGenerators/TestSupport/BlockPolicyScope.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.SwissEphemeris/TestSupport/StubEphemeris.h>

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>

using namespace Qv::RecordGenerators;
using Qv::Platform::DateTime;
using Qv::Platform::InvalidOperationError;
using Qv::Platform::OperationCanceledError;
using Qv::RecordGenerators::Base::SteppingRecordGeneratorBase;
using Qv::RecordGenerators::Records::RecordList;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::TimeUnit;
using Qv::TestSupport::Await;
using Qv::TestSupport::BlockPolicyScope;
using Qv::TestSupport::StubEphemeris;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

using Policy = SteppingRecordGeneratorBase::BlockPolicy;

enum : int { SunNbr = 0, MoonNbr = 1 };

// 120 daily steps from the stub's epoch (1960-01-01 to 1960-04-30): six blocks of 20 on the
// tests' two workers.
constexpr int Steps = 120;
constexpr int StepsPerBlock = 20;

std::vector<Body> SunAndMoon()
{
    static const GeoEphemerisBodies geo;
    return {geo.GetBody(SunNbr), geo.GetBody(MoonNbr)};
}

struct SplitFixture
{
    BlockPolicyScope Policy{BlockPolicyScope::SmallBlocks(3)};
    Location Place{QStringLiteral("Greenwich"), QStringLiteral("UTC"), 51.48, 0.0, 150.0};
    std::shared_ptr<StubEphemeris> Ephemeris = std::make_shared<StubEphemeris>();

    std::shared_ptr<GeocentricEphemerisRecordGenerator> Records()
    {
        auto generator = std::make_shared<GeocentricEphemerisRecordGenerator>(
            Ephemeris, &Place, DateTime(1960, 1, 1), DateTime(1960, 4, 30));
        generator->SetBodies(SunAndMoon());
        return generator;
    }
    std::shared_ptr<GraphicEphemerisSeriesGenerator> Series()
    {
        return std::make_shared<GraphicEphemerisSeriesGenerator>(
            Ephemeris, &Place, DateTime(1960, 1, 1), DateTime(1960, 4, 30),
            CoordinateOrigin::Geocentric);
    }
};

// The stub's Julian day of step k.
double StepDay(int k)
{
    return StubEphemeris::Epoch + k;
}

} // namespace

TEST(BlockPlan, LongRunsAreCutIntoEqualBlocksAndShortOnesStayWhole)
{
    struct Case
    {
        const char *Name;
        double EstimatedSteps;
        int Workers;
        Policy Rule;
        std::size_t Blocks;
        std::int64_t BlockSize;
    };
    const Policy standard;
    const Case cases[] = {
        {"a century of days on eight workers", 36524, 8, standard, 16, 2283},
        {"as many blocks for every worker", 3 * 8 * 2048 - 1, 8, standard, 16, 3072},
        {"at most four blocks a worker", 1e6, 8, standard, 32, 31250},
        {"one block for each worker", 20000, 8, standard, 8, 2500},
        {"fewer blocks than workers", 5 * 2048 + 7, 8, standard, 5, 2050},
        {"just two blocks' worth", 4096, 8, standard, 2, 2048},
        {"a few thousand steps", 4095, 8, standard, 1, 0},
        {"one worker", 1e6, 1, standard, 1, 0},
        {"a policy of one block", 1e6, 8, BlockPolicyScope::OneWorker(), 1, 0},
        {"an empty range", 0, 8, standard, 1, 0},
        {"a range that runs backwards", -500, 8, standard, 1, 0},
        {"no estimate", std::numeric_limits<double>::quiet_NaN(), 8, standard, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::int64_t> starts
            = SteppingRecordGeneratorBase::PlanBlocks(c.EstimatedSteps, c.Workers, c.Rule);
        ASSERT_EQ(starts.size(), c.Blocks);
        EXPECT_EQ(starts.front(), 0);
        for (std::size_t b = 1; b < starts.size(); ++b)
            EXPECT_EQ(starts[b] - starts[b - 1], c.BlockSize) << "block " << b;
    }
}

TEST(BlockRun, GivesTheStepsOfOneWorkerInOrderAndCountsEachStepOnce)
{
    SplitFixture f;
    RecordList whole;
    {
        BlockPolicyScope oneWorker(BlockPolicyScope::OneWorker());
        whole = Await(f.Records()->GenerateAsync(1, TimeUnit::Days, nullptr, {}));
    }
    EXPECT_EQ(*f.Ephemeris->InstancesMade, 0);

    std::vector<int> progress;
    const RecordList split = Await(f.Records()->GenerateAsync(
        1, TimeUnit::Days, [&progress](int p) { progress.push_back(p); }, {}));
    EXPECT_EQ(*f.Ephemeris->InstancesMade, Steps / StepsPerBlock) << "one ephemeris per block";

    ASSERT_EQ(split.size(), std::size_t(Steps));
    ASSERT_EQ(whole.size(), split.size());
    for (std::size_t i = 0; i < split.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(split[i]->DateTimeUtc().JulianDayNbr(), StepDay(int(i)));
        EXPECT_EQ(split[i]->RecordMetrics(), whole[i]->RecordMetrics());
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<int>()),
              progress.end())
        << "strictly rising";
    EXPECT_GE(progress.front(), 1);
    EXPECT_LE(progress.back(), 99) << "a run never reports 100";
}

TEST(BlockRun, AFailedBlockFailsTheRunWithItsErrorAndNoRecords)
{
    SplitFixture f;
    f.Ephemeris->OnPosition = [](int body, double t) {
        if (body == SunNbr && t == StepDay(70))
            throw InvalidOperationError(QStringLiteral("step 70 failed"));
    };
    auto generator = f.Records();
    EXPECT_THAT([&] { Await(generator->GenerateAsync(1, TimeUnit::Days, nullptr, {})); },
                ThrowsMessage<InvalidOperationError>(StrEq("step 70 failed")));

    auto series = f.Series();
    EXPECT_THAT(
        [&] { Await(series->GetSeriesAsync(SunAndMoon(), 1, TimeUnit::Days, nullptr, {})); },
        ThrowsMessage<InvalidOperationError>(StrEq("step 70 failed")));
}

TEST(BlockRun, TheEarliestFailedBlockNamesTheErrorWhicheverFailedFirst)
{
    // Blocks 0 and 1 start on the two workers; block 1 fails only after block 5, which runs when
    // block 0 and the ones after it are done, has failed. One worker would have met block 1's
    // error first, so that is the run's error.
    SplitFixture f;
    std::promise<void> lateFailed;
    const std::shared_future<void> late = lateFailed.get_future().share();
    f.Ephemeris->OnPosition = [&lateFailed, late](int body, double t) {
        if (body != SunNbr)
            return;
        if (t == StepDay(5 * StepsPerBlock + 3)) {
            lateFailed.set_value();
            throw InvalidOperationError(QStringLiteral("late"));
        }
        if (t == StepDay(StepsPerBlock + 4)) {
            late.wait_for(std::chrono::seconds(10));
            throw InvalidOperationError(QStringLiteral("early"));
        }
    };
    auto generator = f.Records();
    EXPECT_THAT([&] { Await(generator->GenerateAsync(1, TimeUnit::Days, nullptr, {})); },
                ThrowsMessage<InvalidOperationError>(StrEq("early")));
    EXPECT_EQ(late.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "the later block failed first";
}

TEST(BlockRun, CancellingStopsEveryBlockAndDropsWhatWasComputed)
{
    SplitFixture f;
    std::stop_source stop;
    std::atomic<int> calls = 0;
    f.Ephemeris->OnPosition = [&](int body, double t) {
        ++calls;
        if (body == SunNbr && t == StepDay(StepsPerBlock + 10))
            stop.request_stop();
    };
    auto generator = f.Records();
    EXPECT_THROW(Await(generator->GenerateAsync(1, TimeUnit::Days, nullptr, stop.get_token())),
                 OperationCanceledError);
    const int seen = calls;
    EXPECT_LT(seen, 2 * Steps) << "the blocks still queued never ran";

    stop = std::stop_source();
    auto series = f.Series();
    EXPECT_THROW(
        Await(series->GetSeriesAsync(SunAndMoon(), 1, TimeUnit::Days, nullptr, stop.get_token())),
        OperationCanceledError);
    EXPECT_LT(calls - seen, 2 * Steps);
}

TEST(BlockRun, SeriesOfASplitRunAreThoseOfOneWorker)
{
    SplitFixture f;
    f.Ephemeris->Motions[MoonNbr] = {100.0, 13.2};
    std::shared_ptr<const EphemerisSeriesSet> whole;
    {
        BlockPolicyScope oneWorker(BlockPolicyScope::OneWorker());
        whole = Await(f.Series()->GetSeriesAsync(SunAndMoon(), 1, TimeUnit::Days, nullptr, {}));
    }
    const auto split
        = Await(f.Series()->GetSeriesAsync(SunAndMoon(), 1, TimeUnit::Days, nullptr, {}));
    EXPECT_EQ(*f.Ephemeris->InstancesMade, Steps / StepsPerBlock);
    ASSERT_EQ(split->SampleCount(), Steps);
    EXPECT_EQ(split->JulianDays(), whole->JulianDays());
    ASSERT_EQ(split->BodySeries().size(), 2u);
    for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(split->BodySeries()[b].Longitudes(), whole->BodySeries()[b].Longitudes());
        EXPECT_EQ(split->BodySeries()[b].Speeds(), whole->BodySeries()[b].Speeds());
    }
}
