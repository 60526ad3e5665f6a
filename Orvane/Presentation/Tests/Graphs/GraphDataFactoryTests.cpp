#include <Orvane/Presentation/Graphs/AspectGraphDataFactory.h>
#include <Orvane/Presentation/Graphs/AspectTableValueFormatter.h>
#include <Orvane/Presentation/Graphs/EphemerisGraphDataFactory.h>
#include <Orvane/Presentation/Graphs/EphemerisTableValueFormatter.h>
#include <Orvane/Presentation/Graphs/LocationTimeAxisCalendar.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

namespace {

using namespace Orvane::Presentation::Graphs;
using Orvane::Models::GraphicAspectEphemeridesStudy;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::Controls::Graphs::GraphData;
using Qv::Controls::Graphs::GraphSeries;
using Qv::Controls::Graphs::TimeLabelMode;
using Qv::Controls::Graphs::ValueAxisDefinition;
using Qv::Controls::Graphs::WrapRange;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::AspectPairSeries;
using Qv::RecordGenerators::AspectSeriesSet;
using Qv::RecordGenerators::EphemerisBodySeries;
using Qv::RecordGenerators::EphemerisSeriesSet;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::TimeUnit;
using Qv::SwissEphemeris::ZodiacSystem;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

enum : int { Sun = 0, Moon = 1, Mercury = 2, Mars = 4 };

Body B(int nbr)
{
    static const GeoEphemerisBodies geo;
    return geo.GetBody(nbr);
}

std::shared_ptr<Location> NewYork()
{
    return std::make_shared<Location>(QStringLiteral("New York, NY"),
                                      QStringLiteral("America/New_York"), 40.71278, -74.00597,
                                      33.0);
}

template<typename Study>
std::shared_ptr<Study> NewStudy(ReferencePlane plane = ReferencePlane::Ecliptic)
{
    return std::make_shared<Study>(QStringLiteral("Study"), NewYork(), ZodiacSystem::Tropical,
                                   CoordinateOrigin::Geocentric, plane, DateTime(2024, 1, 1),
                                   DateTime(2025, 1, 1));
}

// Three samples a day apart; each body's values are its number plus the sample index.
std::shared_ptr<const EphemerisSeriesSet> BodySeries(std::initializer_list<int> bodies)
{
    std::vector<EphemerisBodySeries> series;
    for (int n : bodies)
        series.emplace_back(n, std::vector<double>{n + 0.0, n + 1.0, n + 2.0},
                            std::vector<double>{-1, 0, 1}, std::vector<double>{1, 1, 1},
                            std::vector<double>{0.5, 0.5, 0.5});
    return std::make_shared<const EphemerisSeriesSet>(
        std::vector<double>{2460310.5, 2460311.5, 2460312.5}, std::move(series));
}

QStringList SeriesIds(const GraphData &data)
{
    QStringList ids;
    for (const GraphSeries &s : data.SeriesItems())
        ids << s.SeriesId;
    return ids;
}

QStringList AxisIds(const GraphData &data)
{
    QStringList ids;
    for (const ValueAxisDefinition &a : data.Axes.ValueAxisItems())
        ids << a.AxisId;
    return ids;
}

TEST(EphemerisGraphDataFactory, AxesAndSeriesFollowThePlotOrderNotTheSelectionOrder)
{
    auto study = NewStudy<GraphicEphemeridesStudy>();
    study->SetBodies({B(Sun), B(Moon), B(Mars)});
    study->SetMetrics(
        {EphemerisMetric::Latitude, EphemerisMetric::SignPosition, EphemerisMetric::Longitude});
    study->SetSeries(BodySeries({Sun, Moon, Mars}));
    const GraphData data = EphemerisGraphDataFactory::Create(*study);
    EXPECT_EQ(AxisIds(data), QStringList({"Longitude", "Latitude"}));
    EXPECT_EQ(SeriesIds(data), QStringList({"0:Longitude", "1:Longitude", "4:Longitude",
                                            "0:Latitude", "1:Latitude", "4:Latitude"}));

    study->SetMetrics({EphemerisMetric::Speed, EphemerisMetric::Longitude});
    EXPECT_EQ(AxisIds(EphemerisGraphDataFactory::Create(*study)),
              QStringList({"Longitude", "Speed"}));
}

TEST(EphemerisGraphDataFactory, SeriesShareTheStudysArraysAndCarryTheirKeys)
{
    auto study = NewStudy<GraphicEphemeridesStudy>();
    study->SetBodies({B(Sun), B(Moon)});
    study->SetMetrics({EphemerisMetric::Longitude, EphemerisMetric::Speed});
    const auto set = BodySeries({Sun, 99});
    study->SetSeries(set);
    const GraphData data = EphemerisGraphDataFactory::Create(*study);
    ASSERT_EQ(data.SeriesItems().size(), 4u);

    const GraphSeries &sunLongitude = data.SeriesItems()[0];
    EXPECT_EQ(sunLongitude.SeriesId, "0:Longitude");
    EXPECT_EQ(sunLongitude.ColorKey, "0");
    EXPECT_EQ(sunLongitude.ColorLabel, "Sun");
    EXPECT_EQ(sunLongitude.StyleKey, "Longitude");
    EXPECT_EQ(sunLongitude.StyleLabel, "Longitude");
    EXPECT_EQ(sunLongitude.AxisId, "Longitude");
    EXPECT_EQ(sunLongitude.WrapRange, (WrapRange{0, 360}));
    EXPECT_FALSE(sunLongitude.SeriesLabel.has_value());
    // Not copied: the graph reads the study's own values.
    EXPECT_EQ(sunLongitude.X->Data(), set->JulianDays().data());
    EXPECT_EQ(sunLongitude.Y->Data(), set->BodySeries()[0].Longitudes().data());

    const GraphSeries &strangerSpeed = data.SeriesItems()[3];
    EXPECT_EQ(strangerSpeed.SeriesId, "99:Speed");
    EXPECT_EQ(strangerSpeed.ColorLabel, "Body 99");
    EXPECT_EQ(strangerSpeed.StyleLabel, "Speed");
    EXPECT_FALSE(strangerSpeed.WrapRange.has_value());
    EXPECT_EQ(strangerSpeed.Y->Data(), set->BodySeries()[1].Speeds().data());
    EXPECT_EQ(strangerSpeed.X, sunLongitude.X);

    // Rebuilt from the same series, the series are the same, so the graph keeps its caches.
    const GraphData again = EphemerisGraphDataFactory::Create(*study);
    EXPECT_EQ(*again.Series, *data.Series);
}

TEST(EphemerisGraphDataFactory, ValueAxesOfTheFourMetrics)
{
    struct Case
    {
        EphemerisMetric Metric;
        ReferencePlane Plane;
        const char *Title;
        const char *Suffix;
        std::optional<double> Step;
        std::optional<double> Emphasis;
        bool EmphasizeZero;
        const char *StyleLabel;
    };
    const std::vector<Case> cases = {
        {EphemerisMetric::Longitude, ReferencePlane::Ecliptic, "Longitude (°)", "°", 30, 90, false,
         "Longitude"},
        {EphemerisMetric::Longitude, ReferencePlane::Equatorial, "Right Ascension (°)", "°", 30, 90,
         false, "Right Ascension"},
        {EphemerisMetric::Latitude,
         ReferencePlane::Ecliptic,
         "Latitude (°)",
         "°",
         {},
         {},
         true,
         "Latitude"},
        {EphemerisMetric::Latitude,
         ReferencePlane::Equatorial,
         "Declination (°)",
         "°",
         {},
         {},
         true,
         "Declination"},
        {EphemerisMetric::Distance,
         ReferencePlane::Equatorial,
         "Distance (AU)",
         "AU",
         {},
         {},
         false,
         "Distance"},
        {EphemerisMetric::Speed,
         ReferencePlane::Ecliptic,
         "Speed (°/day)",
         "°/day",
         {},
         {},
         true,
         "Speed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Title);
        auto study = NewStudy<GraphicEphemeridesStudy>(c.Plane);
        study->SetBodies({B(Sun)});
        study->SetMetrics({c.Metric});
        study->SetSeries(BodySeries({Sun}));
        const GraphData data = EphemerisGraphDataFactory::Create(*study);
        ASSERT_EQ(data.Axes.ValueAxisItems().size(), 1u);
        const ValueAxisDefinition &axis = data.Axes.ValueAxisItems()[0];
        EXPECT_EQ(axis.AxisId, EphemerisGraphDataFactory::AxisIdFor(c.Metric));
        EXPECT_EQ(axis.Title, QString::fromUtf8(c.Title));
        EXPECT_EQ(axis.ValueSuffix, QString::fromUtf8(c.Suffix));
        EXPECT_EQ(axis.PreferredStep, c.Step);
        EXPECT_EQ(axis.EmphasisStep, c.Emphasis);
        EXPECT_EQ(axis.EmphasizeZero, c.EmphasizeZero);
        EXPECT_TRUE(axis.ValueFormatter->Equals(EphemerisTableValueFormatter(c.Metric)));
        EXPECT_EQ(data.SeriesItems()[0].StyleLabel, c.StyleLabel);
    }
}

TEST(AspectGraphDataFactory, PairSeriesTakeTheInnerBodysColourAndNameBothBodies)
{
    auto study = NewStudy<GraphicAspectEphemeridesStudy>();
    study->SetInnerBodies({B(Sun)});
    study->SetOuterBodies({B(Moon)});
    study->SetAspectMetrics(
        {AspectMetric::Separation, AspectMetric::Phase, AspectMetric::CycleAngle});
    std::vector<AspectPairSeries> pairs;
    pairs.emplace_back(Sun, Moon, std::vector<double>{10, 200, 350});
    pairs.emplace_back(Mercury, Moon, std::vector<double>{1, 2, 3});
    const auto set = std::make_shared<const AspectSeriesSet>(
        std::vector<double>{2460310.5, 2460311.5, 2460312.5}, std::move(pairs));
    study->SetSeries(set);
    const GraphData data = AspectGraphDataFactory::Create(*study);

    EXPECT_EQ(AxisIds(data), QStringList({"CycleAngle", "Separation"}));
    EXPECT_EQ(SeriesIds(data), QStringList({"0:1:CycleAngle", "2:1:CycleAngle", "0:1:Separation",
                                            "2:1:Separation"}));
    const GraphSeries &cycle = data.SeriesItems()[0];
    EXPECT_EQ(cycle.ColorKey, "0");
    EXPECT_EQ(cycle.ColorLabel, "Sun");
    EXPECT_EQ(cycle.StyleLabel, "Cycle Angle");
    EXPECT_EQ(cycle.SeriesLabel, QStringLiteral("Sun/Moon Cycle Angle"));
    EXPECT_EQ(cycle.WrapRange, (WrapRange{0, 360}));
    EXPECT_EQ(cycle.Y->Data(), set->PairSeries()[0].CycleAngles().data());
    EXPECT_EQ(data.SeriesItems()[1].SeriesLabel, QStringLiteral("Body 2/Moon Cycle Angle"));
    const GraphSeries &separation = data.SeriesItems()[2];
    EXPECT_EQ(separation.SeriesLabel, QStringLiteral("Sun/Moon Separation"));
    EXPECT_FALSE(separation.WrapRange.has_value());
    EXPECT_EQ(separation.Y->Values()[1], 160);

    const auto &axes = data.Axes.ValueAxisItems();
    EXPECT_EQ(axes[0].Title, QStringLiteral("Cycle Angle (°)"));
    EXPECT_EQ(axes[0].Max, 360);
    EXPECT_EQ(axes[1].Title, QStringLiteral("Separation (°)"));
    EXPECT_EQ(axes[1].Max, 180);
    for (const auto &axis : axes) {
        EXPECT_EQ(axis.Min, 0);
        EXPECT_EQ(axis.PreferredStep, 30);
        EXPECT_EQ(axis.EmphasisStep, 90);
        EXPECT_EQ(axis.ValueSuffix, QStringLiteral("°"));
    }
    EXPECT_TRUE(
        axes[1].ValueFormatter->Equals(AspectTableValueFormatter(AspectMetric::Separation)));
}

TEST(GraphDataFactories, AxisIdsReadBackOnlyThePlottedMetricsExactly)
{
    struct Case
    {
        const char *Text;
        bool Body;
        bool Aspect;
    };
    const std::vector<Case> cases = {
        {"Latitude", true, false},   {"latitude", false, false}, {"SignPosition", false, false},
        {"Separation", false, true}, {"Phase", false, false},    {"", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EphemerisMetric body = EphemerisMetric::Speed;
        EXPECT_EQ(EphemerisGraphDataFactory::TryParseAxisId(c.Text, body), c.Body);
        if (!c.Body) {
            EXPECT_EQ(body, EphemerisMetric::Longitude);
        }
        AspectMetric aspect = AspectMetric::Separation;
        EXPECT_EQ(AspectGraphDataFactory::TryParseAxisId(c.Text, aspect), c.Aspect);
        if (!c.Aspect) {
            EXPECT_EQ(aspect, AspectMetric::CycleAngle);
        }
    }
    EphemerisMetric metric{};
    ASSERT_TRUE(EphemerisGraphDataFactory::TryParseAxisId("Latitude", metric));
    EXPECT_EQ(metric, EphemerisMetric::Latitude);
}

TEST(GraphDataFactories, CreatingASeriesOfAnUnplottedMetricFails)
{
    const auto set = BodySeries({Sun});
    const auto sun = std::shared_ptr<const EphemerisBodySeries>(set, &set->BodySeries()[0]);
    EXPECT_THAT(
        [&] {
            EphemerisGraphDataFactory::CreateSeries(EphemerisMetric::SignPosition, sun, nullptr, {},
                                                    ReferencePlane::Ecliptic);
        },
        ThrowsMessage<ArgumentOutOfRangeError>(
            StrEq("The metric is not a plottable series metric.")));
    const auto pair = std::make_shared<const AspectPairSeries>(Sun, Moon, std::vector<double>{1});
    EXPECT_THAT(
        [&] { AspectGraphDataFactory::CreateSeries(AspectMetric::Phase, pair, nullptr, {}); },
        ThrowsMessage<ArgumentOutOfRangeError>(
            StrEq("The metric is not a plottable aspect metric.")));
}

TEST(GraphDataFactories, WithoutSamplesTheGraphHasAxesButNoSeries)
{
    auto study = NewStudy<GraphicEphemeridesStudy>();
    study->SetBodies({B(Sun)});
    study->SetMetrics({EphemerisMetric::Longitude});
    for (auto series : {std::shared_ptr<const EphemerisSeriesSet>(),
                        std::make_shared<const EphemerisSeriesSet>(
                            std::vector<double>{}, std::vector<EphemerisBodySeries>{})}) {
        SCOPED_TRACE(series ? "an empty series set" : "no series set");
        study->SetSeries(series);
        const GraphData data = EphemerisGraphDataFactory::Create(*study);
        EXPECT_TRUE(data.SeriesItems().empty());
        EXPECT_EQ(AxisIds(data), QStringList({"Longitude"}));
        // From local midnight 2024-01-01 (UT - 5 h) to local midnight 2025-01-01.
        EXPECT_EQ(data.TimeAxis().MinX,
                  Qv::SwissEphemeris::DateTimeUTC(2024, 1, 1, 5, 0, 0).JulianDayNbr());
        EXPECT_EQ(data.TimeAxis().MaxX,
                  Qv::SwissEphemeris::DateTimeUTC(2025, 1, 1, 5, 0, 0).JulianDayNbr());
    }
    auto aspects = NewStudy<GraphicAspectEphemeridesStudy>();
    aspects->SetAspectMetrics({AspectMetric::Separation});
    const GraphData aspectData = AspectGraphDataFactory::Create(*aspects);
    EXPECT_TRUE(aspectData.SeriesItems().empty());
    EXPECT_EQ(AxisIds(aspectData), QStringList({"Separation"}));
}

} // namespace
