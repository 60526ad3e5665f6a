#include <Orvane/Presentation/Graphs/EphemerisGraphDataFactory.h>
#include <Orvane/Presentation/Graphs/LocationTimeAxisCalendar.h>
#include <Qv.Controls.Graphs/Layout/TimeAxisTickEngine.h>
#include <Qv.Platform/Culture.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

namespace {

using Orvane::Models::GraphicEphemeridesStudy;
using Orvane::Presentation::Graphs::EphemerisGraphDataFactory;
using Qv::Controls::Graphs::CalendarMoment;
using Qv::Controls::Graphs::TimeLabelMode;
using Qv::Controls::Graphs::Layout::TimeAxisTickEngine;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::EphemerisMetric;

// A year of daily positions of the Sun to Pluto, on the ephemeris pool.
class GraphicEphemerisRun : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_Pool.SetUp(); }
    static void TearDownTestSuite() { s_Pool.TearDown(); }

    static inline Qv::TestSupport::PoolEnvironment s_Pool;
};

TEST_F(GraphicEphemerisRun, ASunToPlutoYearBecomesOneSeriesPerBodyAndMetricWithLocalTimeTicks)
{
    constexpr int Sun = 0;
    constexpr int Pluto = 9;
    const Qv::SwissEphemeris::GeoEphemerisBodies geo;
    auto study = std::make_shared<GraphicEphemeridesStudy>(
        QStringLiteral("A year"),
        std::make_shared<Qv::SwissEphemeris::Location>(QStringLiteral("New York, NY"),
                                                       QStringLiteral("America/New_York"), 40.71278,
                                                       -74.00597, 33.0),
        Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic, DateTime(2024, 1, 1), DateTime(2025, 1, 1));
    std::vector<Qv::SwissEphemeris::Body> bodies;
    for (int n = Sun; n <= Pluto; ++n)
        bodies.push_back(geo.GetBody(n));
    study->SetBodies(bodies);
    study->SetMetrics({EphemerisMetric::Longitude, EphemerisMetric::Speed});

    Qv::TestSupport::Await(study->GenerateRecords(nullptr, {}, Qv::Platform::Culture::Invariant()));
    ASSERT_TRUE(study->Series());
    EXPECT_EQ(study->Series()->SampleCount(), 366);

    const auto data = EphemerisGraphDataFactory::Create(*study);
    ASSERT_EQ(data.SeriesItems().size(), 20u);
    EXPECT_EQ(data.SeriesItems().front().SeriesId, "0:Longitude");
    EXPECT_EQ(data.SeriesItems().back().SeriesId, "9:Speed");
    for (const auto &series : data.SeriesItems())
        EXPECT_EQ(series.Y->Size(), 366u);

    // Month ticks fall on local midnights: 05:00 UT in winter, 04:00 UT in summer.
    const auto &axis = data.TimeAxis();
    const auto ticks = TimeAxisTickEngine::Generate(
        axis.MinX, axis.MaxX, 1000, int(TimeLabelMode::DateOnly), axis.Calendar.get());
    const Orvane::Presentation::Graphs::LocationTimeAxisCalendar universal(QStringLiteral("UTC"));
    int winter = 0;
    int summer = 0;
    for (const auto &tick : ticks) {
        if (!tick.Label)
            continue;
        const CalendarMoment local = axis.Calendar->ToMoment(tick.JulianDay);
        EXPECT_EQ(local.Hour, 0);
        EXPECT_EQ(local.Minute, 0);
        const CalendarMoment ut = universal.ToMoment(tick.JulianDay);
        if (local.Month == 1 || local.Month == 12) {
            EXPECT_EQ(ut.Hour, 5);
            ++winter;
        } else if (local.Month >= 4 && local.Month <= 10) {
            EXPECT_EQ(ut.Hour, 4);
            ++summer;
        }
    }
    EXPECT_GT(winter, 0);
    EXPECT_GT(summer, 0);
}

} // namespace
