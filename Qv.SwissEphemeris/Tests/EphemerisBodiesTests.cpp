#include <Qv.SwissEphemeris/EphemerisBodiesFactory.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QStringList>

#include <gmock/gmock.h>

#include <cmath>
#include <set>

using namespace Qv::SwissEphemeris;

namespace {

QStringList NamesOf(const std::vector<Body> &bodies)
{
    QStringList names;
    for (const Body &body : bodies)
        names << body.Name();
    return names;
}

} // namespace

TEST(EphemerisBodies, FactoryPicksTheCatalogByOrigin)
{
    const QStringList geo{
        "Ascendant", "Medium Coeli", "Descendant",  "Imum Coeli", "Moon",      "Mercury", "Venus",
        "Sun",       "Mars",         "Jupiter",     "Saturn",     "Uranus",    "Neptune", "Pluto",
        "Tenet",     "Lunar Apogee", "Mean Apogee", "North Node", "Mean Node", "Vesta",   "Juno",
        "Ceres",     "Pallas",       "Chiron",      "Pholus",     "Cupido",    "Hades",   "Zeus",
        "Kronos",    "Apollon",      "Admetos",     "Vulkanus",   "Poseidon"};
    const QStringList helio{"Mercury", "Venus",   "Earth",   "Mars",    "Jupiter",  "Saturn",
                            "Uranus",  "Neptune", "Pluto",   "Tenet",   "Vesta",    "Juno",
                            "Ceres",   "Pallas",  "Chiron",  "Pholus",  "Cupido",   "Hades",
                            "Zeus",    "Kronos",  "Apollon", "Admetos", "Vulkanus", "Poseidon"};
    for (auto origin : {CoordinateOrigin::Geocentric, CoordinateOrigin::Topocentric,
                        static_cast<CoordinateOrigin>(7)}) {
        const auto set = EphemerisBodiesFactory::Build(origin);
        EXPECT_NE(dynamic_cast<GeoEphemerisBodies *>(set.get()), nullptr);
        EXPECT_EQ(NamesOf(set->Bodies()), geo);
    }
    const auto helioSet = EphemerisBodiesFactory::Build(CoordinateOrigin::Heliocentric);
    EXPECT_NE(dynamic_cast<HelioEphemerisBodies *>(helioSet.get()), nullptr);
    EXPECT_EQ(NamesOf(helioSet->Bodies()), helio);
}

TEST(EphemerisBodies, CatalogRowsAreConsistent)
{
    // Each catalog ranks its bodies 1..n without gaps, numbers are unique, and every body's
    // fields come from its row.
    for (const auto origin : {CoordinateOrigin::Geocentric, CoordinateOrigin::Heliocentric}) {
        SCOPED_TRACE(int(origin));
        const auto set = EphemerisBodiesFactory::Build(origin);
        std::set<int> ranks;
        for (const Body &body : set->Bodies()) {
            ranks.insert(set->AspectRank(body.Nbr()));
            const BodyStatistics &row = set->Statistics().at(body.Nbr());
            EXPECT_EQ(body.ShortName(), row.ShortName());
            EXPECT_EQ(body.BodyType(), row.Type());
            EXPECT_EQ(body.GoesRetrograde(), row.GoesRetrograde());
            EXPECT_LE(row.MinDistance(), row.MaxDistance());
            EXPECT_LE(row.MinLatitude().Ecliptic(), row.MaxLatitude().Ecliptic());
            EXPECT_LE(row.MinSpeed().Equatorial(), row.MaxSpeed().Equatorial());
            if (origin == CoordinateOrigin::Heliocentric) {
                EXPECT_FALSE(body.GoesRetrograde());
            }
        }
        EXPECT_EQ(ranks.size(), set->Bodies().size());
        EXPECT_EQ(*ranks.begin(), 1);
        EXPECT_EQ(*ranks.rbegin(), int(set->Bodies().size()));
        EXPECT_EQ(set->Statistics().size(), set->Bodies().size());
    }
}

TEST(EphemerisBodies, RowsCarryTheirStatistics)
{
    const auto &tenet = GeoEphemerisBodies::CatalogIndex().at(55);
    EXPECT_EQ(tenet, BodyStatistics(55, "Tenet", "Ten", BodyType::Barycenter, true, 0.37367,
                                    397.882, 4459.51, {47.665, 5.562}, {-23.836, -2.574},
                                    {23.829, 2.988}, {-0.60756, -0.6061}, {0.83748, 0.83692},
                                    INFINITY, 0.017977, 8.417341, 16));
    const auto &poseidon = HelioEphemerisBodies::CatalogIndex().at(47);
    EXPECT_EQ(poseidon.MaxLatitudeRange(), BodyPlaneValues(47, 0.4));
    EXPECT_EQ(poseidon.MinDistance(), 83.669065);
    EXPECT_EQ(GeoEphemerisBodies::CatalogIndex().at(40).MotionMargin(), 1.25);
    EXPECT_EQ(HelioEphemerisBodies::CatalogIndex().at(40).MotionMargin(), 1);
}

TEST(EphemerisBodies, GetBodyGivesThePlaceholderForBodiesNotOffered)
{
    const auto helio = EphemerisBodiesFactory::Build(CoordinateOrigin::Heliocentric);
    const Body moon = helio->GetBody(1);
    EXPECT_EQ(moon.Nbr(), -999);
    EXPECT_EQ(static_cast<int>(moon.BodyType()), -1);
    EXPECT_EQ(moon.Name(), QString());
    EXPECT_FALSE(moon.Name().isNull());
    EXPECT_FALSE(moon.GoesRetrograde());
    const Body earth = helio->GetBody(14);
    EXPECT_EQ(earth.Name(), QStringLiteral("Earth"));
    EXPECT_EQ(EphemerisBodiesFactory::Build(CoordinateOrigin::Geocentric)->GetBody(14).Nbr(), -999);
}

TEST(EphemerisBodies, ExtremesAndRanksComeFromTheSetsOwnCatalog)
{
    const auto geo = EphemerisBodiesFactory::Build(CoordinateOrigin::Geocentric);
    const auto helio = EphemerisBodiesFactory::Build(CoordinateOrigin::Heliocentric);
    EXPECT_EQ(geo->MinLatitude(1, ReferencePlane::Equatorial), -29.85);
    EXPECT_EQ(geo->MinLatitude(1, ReferencePlane::Ecliptic), -6.35);
    EXPECT_EQ(geo->MinLatitude(1, static_cast<ReferencePlane>(9)), -6.35);
    EXPECT_TRUE(std::isnan(helio->MinLatitude(1, ReferencePlane::Equatorial)));
    EXPECT_EQ(geo->MaxLatitude(2, ReferencePlane::Ecliptic), 3.753);
    EXPECT_EQ(helio->MinSpeed(9, ReferencePlane::Equatorial), 0.00223);
    EXPECT_EQ(geo->MaxSpeed(10, ReferencePlane::Ecliptic), -0.05288);
    EXPECT_TRUE(std::isnan(geo->MaxSpeed(1004, ReferencePlane::Ecliptic)));
    EXPECT_EQ(geo->AspectRank(0), 8);
    EXPECT_EQ(helio->AspectRank(0), 0);
    EXPECT_EQ(helio->AspectRank(14), 3);
    EXPECT_EQ(geo->Statistics().count(14), 0u);
}

TEST(EphemerisBodies, IsUpdateNeeded)
{
    using O = CoordinateOrigin;
    EXPECT_FALSE(EphemerisBodies::IsUpdateNeeded(O::Geocentric, O::Topocentric));
    EXPECT_TRUE(EphemerisBodies::IsUpdateNeeded(O::Topocentric, O::Heliocentric));
    EXPECT_TRUE(EphemerisBodies::IsUpdateNeeded(O::Heliocentric, O::Geocentric));
    EXPECT_FALSE(EphemerisBodies::IsUpdateNeeded(O::Heliocentric, O::Heliocentric));
    EXPECT_FALSE(EphemerisBodies::IsUpdateNeeded(O::Geocentric, O::Geocentric));
}

TEST(EphemerisBodies, FilterBodies)
{
    const auto geo = EphemerisBodiesFactory::Build(CoordinateOrigin::Geocentric);
    struct Case
    {
        bool planets, bac, angles, axes, retro, uranians;
        QStringList expected;
    };
    const Case cases[] = {
        {false,
         false,
         false,
         true,
         false,
         false,
         {"Lunar Apogee", "Mean Apogee", "North Node", "Mean Node"}},
        {false,
         true,
         false,
         false,
         false,
         false,
         {"Tenet", "Vesta", "Juno", "Ceres", "Pallas", "Chiron", "Pholus"}},
        {false,
         false,
         true,
         false,
         false,
         false,
         {"Ascendant", "Medium Coeli", "Descendant", "Imum Coeli"}},
        {true,
         false,
         false,
         false,
         true,
         false,
         {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"}},
        {false, false, false, false, false, false, {}},
        {false, false, true, true, true, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.join(u',').toStdString());
        EXPECT_EQ(
            NamesOf(geo->FilterBodies(c.planets, c.bac, c.angles, c.axes, c.retro, c.uranians)),
            c.expected);
    }
    // Everything with the retrograde switch: angles, Sun, Moon and the lunar axes drop out.
    const auto retrograde = geo->FilterBodies(true, true, true, true, true, true);
    EXPECT_EQ(retrograde.size(), 23u);
    for (const Body &body : retrograde)
        EXPECT_TRUE(body.GoesRetrograde()) << body.Name().toStdString();
    EXPECT_EQ(geo->FilterBodies(true, true, true, true, false, true).size(), 33u);
    const auto helio = EphemerisBodiesFactory::Build(CoordinateOrigin::Heliocentric);
    EXPECT_EQ(NamesOf(helio->FilterBodies(true, false, false, false, false, false)),
              (QStringList{"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus",
                           "Neptune", "Pluto"}));
}
