#include "StudyFixture.h"

#include <Qv.RecordGenerators/Tests/PoolEnvironment.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace StudyTesting;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::ZodiacSystem;

[[maybe_unused]] static testing::Environment *const s_Pool
    = testing::AddGlobalTestEnvironment(new Qv::RecordGenerators::Testing::PoolEnvironment);

TEST(RealStudyRun, TenDaysOfTheSunAndTheMoonThroughTheEphemerisPool)
{
    Qv::TestSupport::StudyServicesFakes fakes;
    auto model = std::make_shared<Qv::RecordGenerators::Studies::EphemeridesStudy>(
        QStringLiteral("Lights"),
        std::make_shared<Qv::SwissEphemeris::Location>(
            QStringLiteral("Greenwich"), QStringLiteral("Europe/London"), 51.48, 0.0, 150.0),
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic,
        DateTime(2024, 1, 1), DateTime(2024, 1, 11));
    TableStudy study(model, fakes.Bundle());
    for (const auto &item : *study.Bodies()->Items()) {
        const int number = item->Body().Nbr();
        item->SetIsSelected(number == 0 || number == 1);
    }
    ASSERT_TRUE(study.GenerateCmd()->CanExecute());

    Qv::TestSupport::RunUntilDone(study.GenerateCmd()->ExecuteAsync(), nullptr,
                                  std::chrono::seconds(60));
    EXPECT_EQ(fakes.Dialogs->Texts(), QStringList());
    EXPECT_EQ(fakes.Activity->Log.back(), "transient: Generation Complete");
    ASSERT_EQ(study.Records()->Count(), 10);
    EXPECT_EQ(study.RecordCount(), "10");
    EXPECT_TRUE(study.IsRunComplete());
    EXPECT_EQ(study.Records()->At(9)->DateTime(), DateTime(2024, 1, 10));

    QStringList headers;
    for (const auto &metric : model->RecordMetrics())
        headers << metric.Header();
    EXPECT_THAT(headers, testing::Contains(QStringLiteral("Sun Sign")));
    EXPECT_THAT(headers, testing::Contains(QStringLiteral("Moon Sign")));
    EXPECT_EQ(study.Records()->At(0)->RecordMetrics().Count(), headers.size())
        << "one value per metric column";
    study.Dispose();
}
