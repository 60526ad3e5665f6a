#include <Orvane/Presentation/Graphs/AspectMetricLineStyles.h>
#include <Orvane/Presentation/Graphs/AspectTableValueFormatter.h>
#include <Orvane/Presentation/Graphs/EphemerisGraphAppearanceFactory.h>
#include <Orvane/Presentation/Graphs/EphemerisGraphAxisCalculator.h>
#include <Orvane/Presentation/Graphs/EphemerisMetricLineStyles.h>
#include <Orvane/Presentation/Graphs/EphemerisTableValueFormatter.h>
#include <Orvane/Presentation/Graphs/GraphLinePatterns.h>
#include <Qv.Controls.Graphs/Layout/GraphThemePalette.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using namespace Orvane::Presentation::Graphs;
using Qv::AppServices::SwissEph::Settings::GraphSettings;
using Qv::Controls::Graphs::AxisRange;
using Qv::Controls::Graphs::Layout::GraphThemePalette;
using Qv::Controls::Graphs::Layout::SeriesDashStyle;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::BodyPlaneValues;
using Qv::SwissEphemeris::BodyStatistics;
using Qv::SwissEphemeris::BodyType;
using Qv::SwissEphemeris::EphemerisBodies;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::StatisticsIndex;
using testing::DoubleNear;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Three bodies with round statistics (the ecliptic values given; the equatorial ones doubled)
// and a fourth without any.
BodyStatistics StatisticsRow(int nbr, double minLat, double maxLat, double minSpeed,
                             double maxSpeed, double minDistance, double maxDistance)
{
    return BodyStatistics(nbr, QStringLiteral("Body"), QStringLiteral("Bdy"), BodyType::Planet,
                          true, 1, 1, 1, BodyPlaneValues(), BodyPlaneValues(2 * minLat, minLat),
                          BodyPlaneValues(2 * maxLat, maxLat),
                          BodyPlaneValues(2 * minSpeed, minSpeed),
                          BodyPlaneValues(2 * maxSpeed, maxSpeed), 0, minDistance, maxDistance, 1);
}

class TableBodies final : public EphemerisBodies
{
public:
    TableBodies()
        : EphemerisBodies(Catalog())
    { }
    static std::span<const BodyStatistics> Catalog()
    {
        static const std::vector<BodyStatistics> rows{
            StatisticsRow(1, -5.3, 4.0, -0.5, 0.9, 0.00238, 0.0025),
            StatisticsRow(2, -1.0, 5.1, 0.1, 1.2, 0.0026, 0.00272),
            StatisticsRow(3, 0.3, 0.3, NaN, NaN, 2, 4),
        };
        return rows;
    }
    const StatisticsIndex &Statistics() const override
    {
        static const StatisticsIndex index = BuildIndex(Catalog());
        return index;
    }
};

std::vector<Body> Bodies(std::initializer_list<int> numbers)
{
    std::vector<Body> bodies;
    for (int n : numbers)
        bodies.emplace_back(n, QStringLiteral("Body"), QStringLiteral("Bdy"), BodyType::Planet,
                            true);
    return bodies;
}

TEST(EphemerisGraphAxisCalculator, DefaultRangesRoundTheSelectedBodiesStatisticsOutward)
{
    const TableBodies set;
    struct Case
    {
        const char *Name;
        EphemerisMetric Metric;
        std::vector<Body> Selected;
        ReferencePlane Plane;
        double Min;
        double Max;
    };
    const std::vector<Case> cases = {
        {"longitude is the circle", EphemerisMetric::Longitude, Bodies({1}),
         ReferencePlane::Ecliptic, 0, 360},
        {"latitudes -5.3 to 5.1", EphemerisMetric::Latitude, Bodies({1, 2}),
         ReferencePlane::Ecliptic, -6, 6},
        {"declinations of the equatorial plane", EphemerisMetric::Latitude, Bodies({1, 2}),
         ReferencePlane::Equatorial, -11, 11},
        {"distances 0.00238 to 0.00272", EphemerisMetric::Distance, Bodies({1, 2}),
         ReferencePlane::Ecliptic, 0.002, 0.003},
        {"speeds -0.5 to 1.2", EphemerisMetric::Speed, Bodies({1, 2}), ReferencePlane::Ecliptic, -1,
         2},
        {"bounds on whole granules stay", EphemerisMetric::Distance, Bodies({3}),
         ReferencePlane::Ecliptic, 2, 4},
        {"a body without speeds drops out", EphemerisMetric::Speed, Bodies({3, 2}),
         ReferencePlane::Ecliptic, 0, 2},
        {"an unknown body drops out", EphemerisMetric::Latitude, Bodies({99, 2}),
         ReferencePlane::Ecliptic, -1, 6},
        {"no statistics at all", EphemerisMetric::Speed, Bodies({3, 99}), ReferencePlane::Ecliptic,
         -1, 1},
        {"no bodies", EphemerisMetric::Latitude, {}, ReferencePlane::Ecliptic, -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const AxisRange range
            = EphemerisGraphAxisCalculator::DefaultRange(c.Metric, c.Selected, &set, c.Plane);
        EXPECT_THAT(range.Min, DoubleNear(c.Min, 1e-12));
        EXPECT_THAT(range.Max, DoubleNear(c.Max, 1e-12));
    }
    const AxisRange single = EphemerisGraphAxisCalculator::DefaultRange(
        EphemerisMetric::Latitude, Bodies({3}), &set, ReferencePlane::Ecliptic);
    EXPECT_THAT(single.Min, DoubleNear(0.2, 1e-12));
    EXPECT_THAT(single.Max, DoubleNear(0.4, 1e-12));
    EXPECT_EQ(EphemerisGraphAxisCalculator::DefaultRange(EphemerisMetric::Distance, Bodies({1}),
                                                         nullptr, ReferencePlane::Ecliptic),
              (AxisRange{-1, 1}));
}

TEST(EphemerisGraphAxisCalculator, DistancesComeFromTheStudysOwnCatalog)
{
    const Qv::SwissEphemeris::GeoEphemerisBodies geo;
    const Qv::SwissEphemeris::HelioEphemerisBodies helio;
    constexpr int Mars = 4;
    const auto geoRow = geo.Statistics().at(Mars);
    const auto helioRow = helio.Statistics().at(Mars);
    ASSERT_NE(geoRow.MaxDistance(), helioRow.MaxDistance());
    const std::vector<Body> mars{geo.GetBody(Mars)};
    EXPECT_EQ(
        EphemerisGraphAxisCalculator::DefaultRange(EphemerisMetric::Distance, mars, &geo,
                                                   ReferencePlane::Ecliptic),
        EphemerisGraphAxisCalculator::RoundOutward(geoRow.MinDistance(), geoRow.MaxDistance()));
    EXPECT_EQ(
        EphemerisGraphAxisCalculator::DefaultRange(EphemerisMetric::Distance, mars, &helio,
                                                   ReferencePlane::Ecliptic),
        EphemerisGraphAxisCalculator::RoundOutward(helioRow.MinDistance(), helioRow.MaxDistance()));
}

TEST(EphemerisGraphAxisCalculator, GranularityAndCatalogMetrics)
{
    EXPECT_EQ(EphemerisGraphAxisCalculator::GranularityFor(0.0027), 0.001);
    EXPECT_EQ(EphemerisGraphAxisCalculator::GranularityFor(0), 1);
    EXPECT_EQ(EphemerisGraphAxisCalculator::GranularityFor(250), 1);
    EXPECT_THAT(
        [] {
            EphemerisGraphAxisCalculator::DefaultRange(EphemerisMetric::SignPosition, {}, nullptr,
                                                       ReferencePlane::Ecliptic);
        },
        ThrowsMessage<ArgumentOutOfRangeError>(
            StrEq("The metric does not contribute a statistics-derived value axis.")));
    for (auto metric :
         {EphemerisMetric::Latitude, EphemerisMetric::Distance, EphemerisMetric::Speed})
        EXPECT_TRUE(EphemerisGraphAxisCalculator::IsCatalogDerived(metric));
    for (auto metric : {EphemerisMetric::Longitude, EphemerisMetric::SignPosition})
        EXPECT_FALSE(EphemerisGraphAxisCalculator::IsCatalogDerived(metric));
}

TEST(TableValueFormatters, WriteTheRecordsNumberForm)
{
    struct Case
    {
        const char *Name;
        std::function<std::optional<QString>(double)> Format;
        double Value;
        const char *Text;
    };
    const EphemerisTableValueFormatter longitude(EphemerisMetric::Longitude);
    const EphemerisTableValueFormatter distance(EphemerisMetric::Distance);
    const EphemerisTableValueFormatter latitude(EphemerisMetric::Latitude);
    const AspectTableValueFormatter separation(AspectMetric::Separation);
    const AspectTableValueFormatter cycle(AspectMetric::CycleAngle);
    auto with = [](const auto &formatter) {
        return [&formatter](double v) {
            return formatter.FormatValue(v);
        };
    };
    const std::vector<Case> cases = {
        {"a longitude settling on 360 wraps", with(longitude), 359.99999999, "0.00000"},
        {"a longitude is cut, not rounded", with(longitude), 12.3456789, "12.34567"},
        {"a distance is cut to five decimals", with(distance), 1.000001, "1.00000"},
        {"a distance does not wrap", with(distance), 360.5, "360.50000"},
        {"a negative latitude cuts toward zero", with(latitude), -5.123456789, "-5.12345"},
        {"a tiny negative value has no sign", with(latitude), -0.000001, "0.00000"},
        {"NaN", with(distance), NaN, "NaN"},
        {"infinity", with(distance), std::numeric_limits<double>::infinity(), "Infinity"},
        {"too large to settle stays as it is", with(distance), 2e9, "2000000000.00000"},
        {"both aspect metrics wrap", with(separation), 360.00000001, "0.00000"},
        {"a cycle angle", with(cycle), 123.4567891, "123.45678"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Format(c.Value), QString::fromLatin1(c.Text));
    }
}

TEST(TableValueFormatters, RefuseMetricsThatAreNotPlottedAndCompareByMetric)
{
    EXPECT_THAT([] { EphemerisTableValueFormatter{EphemerisMetric::SignPosition}; },
                ThrowsMessage<ArgumentOutOfRangeError>(
                    StrEq("The metric is not a plottable series metric.")));
    EXPECT_THAT([] { AspectTableValueFormatter{AspectMetric::Phase}; },
                ThrowsMessage<ArgumentOutOfRangeError>(
                    StrEq("The metric is not a plottable aspect metric.")));
    try {
        AspectTableValueFormatter{AspectMetric::Phase};
    } catch (const ArgumentOutOfRangeError &error) {
        EXPECT_EQ(error.ParamName(), "Metric");
    }
    const EphemerisTableValueFormatter speed(EphemerisMetric::Speed);
    EXPECT_TRUE(speed.Equals(EphemerisTableValueFormatter(EphemerisMetric::Speed)));
    EXPECT_FALSE(speed.Equals(EphemerisTableValueFormatter(EphemerisMetric::Distance)));
    EXPECT_FALSE(speed.Equals(AspectTableValueFormatter(AspectMetric::Separation)));
}

TEST(MetricLineStyles, EachPlottedMetricHasItsPattern)
{
    const SeriesDashStyle solid;
    const auto &body = EphemerisMetricLineStyles::Styles();
    EXPECT_EQ(body.size(), 4);
    EXPECT_EQ(body.value("Longitude", GraphLinePatterns::Dashed()), solid);
    EXPECT_EQ(body.value("Latitude"), GraphLinePatterns::Dotted());
    EXPECT_EQ(body.value("Speed"), GraphLinePatterns::Dashed());
    EXPECT_EQ(body.value("Distance"), GraphLinePatterns::DashDot());
    const auto &aspect = AspectMetricLineStyles::Styles();
    EXPECT_EQ(aspect.size(), 2);
    EXPECT_EQ(aspect.value("CycleAngle", GraphLinePatterns::Dashed()), solid);
    EXPECT_EQ(aspect.value("Separation"), GraphLinePatterns::Dotted());
    EXPECT_EQ(GraphLinePatterns::DashDot().Dashes, (QList<qreal>{4, 2, 1, 2}));
    EXPECT_EQ(GraphLinePatterns::Dotted().Dashes, (QList<qreal>{1, 2}));
}

TEST(EphemerisGraphAppearanceFactory, ColoursComeFromTheSettingsWithFallbacks)
{
    GraphSettings settings;
    settings.SetBodyColors(GraphSettings::BodyColorTable{{0, QStringLiteral("#FF112233")},
                                                         {5, QStringLiteral("no colour")}});
    settings.SetDefaultBodyColor(QStringLiteral("#80FF0000"));
    const auto appearance = EphemerisGraphAppearanceFactory::Create(
        settings, nullptr, EphemerisMetricLineStyles::Styles());
    EXPECT_EQ(appearance->SeriesBrushFor("0").color(), QColor::fromRgba(0xFF112233));
    EXPECT_EQ(appearance->SeriesBrushFor("5").color(), QColor::fromRgba(0x80FF0000));
    EXPECT_EQ(appearance->SeriesBrushFor("7").color(), QColor::fromRgba(0x80FF0000));
    EXPECT_EQ(appearance->DashStyleFor("Latitude"), GraphLinePatterns::Dotted());
    EXPECT_EQ(appearance->PlotBackground.color(), GraphThemePalette::Default().PlotBackground);

    settings.SetDefaultBodyColor(QStringLiteral("grey-ish"));
    const auto fallback = EphemerisGraphAppearanceFactory::Create(settings, nullptr, {});
    EXPECT_EQ(fallback->DefaultSeriesBrush.color(), QColor::fromRgba(0xFF6B7280));
    EXPECT_EQ(fallback->SeriesBrushFor("5").color(), QColor::fromRgba(0xFF6B7280));

    // Built twice from the same settings, the looks are equal, so nothing is redrawn.
    EXPECT_EQ(*EphemerisGraphAppearanceFactory::Create(GraphSettings(), nullptr, {}),
              *EphemerisGraphAppearanceFactory::Create(GraphSettings(), nullptr, {}));
}

} // namespace
