#include "StudyFixture.h"

#include <Qv.RecordGenerators/TestSupport/BlockPolicyScope.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace StudyTesting;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::TimeUnit;
using Qv::SwissEphemeris::ZodiacSystem;

[[maybe_unused]] static testing::Environment *const s_Pool
    = testing::AddGlobalTestEnvironment(new Qv::TestSupport::PoolEnvironment);

namespace {

// A table study over the real engine at Greenwich, with only the Sun and the Moon ticked.
struct RealStudy
{
    RealStudy(const DateTime &start, const DateTime &end,
              Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities capabilities = {})
        : Model(std::make_shared<Qv::RecordGenerators::Studies::EphemeridesStudy>(
            QStringLiteral("Lights"),
            std::make_shared<Qv::SwissEphemeris::Location>(
                QStringLiteral("Greenwich"), QStringLiteral("Europe/London"), 51.48, 0.0, 150.0),
            ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, start,
            end))
        , Study(Model, Fakes.Bundle(capabilities))
    {
        for (const auto &item : *Study.Bodies()->Items()) {
            const int number = item->Body().Nbr();
            item->SetIsSelected(number == 0 || number == 1);
        }
    }

    ~RealStudy() { Study.Dispose(); }

    void Run()
    {
        ASSERT_TRUE(Study.GenerateCmd()->CanExecute());
        Qv::TestSupport::RunUntilDone(Study.GenerateCmd()->ExecuteAsync(), nullptr,
                                      std::chrono::seconds(60));
    }

    Qv::TestSupport::StudyServicesFakes Fakes;
    std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> Model;
    TableStudy Study;
};

} // namespace

TEST(RealStudyRun, TenDaysOfTheSunAndTheMoonThroughTheEphemerisPool)
{
    RealStudy real(DateTime(2024, 1, 1), DateTime(2024, 1, 11));
    real.Run();
    EXPECT_EQ(real.Fakes.Dialogs->Texts(), QStringList());
    EXPECT_EQ(real.Fakes.Activity->Log.back(), "transient: Generation Complete");
    ASSERT_EQ(real.Study.Records()->Count(), 10);
    EXPECT_EQ(real.Study.RecordCount(), "10");
    EXPECT_TRUE(real.Study.IsRunComplete());
    EXPECT_EQ(real.Study.Records()->At(9)->DateTime(), DateTime(2024, 1, 10));

    QStringList headers;
    for (const auto &metric : real.Model->RecordMetrics())
        headers << metric.Header();
    EXPECT_THAT(headers, testing::Contains(QStringLiteral("Sun Sign")));
    EXPECT_THAT(headers, testing::Contains(QStringLiteral("Moon Sign")));
    EXPECT_EQ(real.Study.Records()->At(0)->RecordMetrics().Count(), headers.size())
        << "one value per metric column";
}

TEST(RealStudyRun, ARunTooLargeForMemoryFailsLikeAnyOtherFailure)
{
    // Two centuries by the second: billions of records, far beyond any machine.
    RealStudy real(DateTime(1900, 1, 1), DateTime(2100, 1, 1), {.AllowSubHourTimeUnits = true});
    real.Study.SetTimeUnit(TimeUnit::Seconds);
    ASSERT_EQ(real.Study.TimeUnit(), TimeUnit::Seconds);
    real.Run();
    EXPECT_EQ(real.Fakes.Activity->Log.back(), "transient: Generation Failed");
    ASSERT_EQ(real.Fakes.Dialogs->Texts().size(), 1);
    EXPECT_THAT(real.Fakes.Dialogs->Texts().front().toStdString(),
                testing::StartsWith("Error: The following error occurred while generating the "
                                    "records:\r\nThe study would compute about"));
    EXPECT_FALSE(real.Study.IsRunning());
    EXPECT_FALSE(real.Study.IsLocked());
    EXPECT_FALSE(real.Study.IsRunComplete());
    EXPECT_EQ(real.Study.Records()->Count(), 0);
}

TEST(RealStudyRun, ARunSplitOverThePoolsWorkersShowsTheRecordsOfOneWorkerInOrder)
{
    using Qv::TestSupport::BlockPolicyScope;
    RealStudy whole(DateTime(2023, 1, 1), DateTime(2025, 1, 1));
    {
        BlockPolicyScope oneWorker(BlockPolicyScope::OneWorker());
        whole.Run();
    }
    RealStudy split(DateTime(2023, 1, 1), DateTime(2025, 1, 1));
    QList<int> percentages;
    QObject::connect(&split.Study, &EphemerisGeneratorStudyViewModel::PercentCompleteChanged,
                     &split.Study, [&] { percentages << split.Study.PercentComplete(); });
    {
        BlockPolicyScope smallBlocks(BlockPolicyScope::SmallBlocks());
        split.Run();
    }
    EXPECT_EQ(split.Fakes.Activity->Log.back(), "transient: Generation Complete");
    ASSERT_EQ(split.Study.Records()->Count(), 731);
    ASSERT_EQ(whole.Study.Records()->Count(), 731);
    for (qsizetype i = 0; i < 731; ++i) {
        SCOPED_TRACE(i);
        const auto &expected = *whole.Study.Records()->At(i);
        const auto &actual = *split.Study.Records()->At(i);
        EXPECT_EQ(actual.DateTime(), expected.DateTime());
        EXPECT_EQ(actual.RecordMetrics(), expected.RecordMetrics());
    }
    ASSERT_FALSE(percentages.isEmpty());
    EXPECT_EQ(percentages.back(), 0) << "the run's end";
    percentages.removeLast();
    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end())) << "rising";
}
