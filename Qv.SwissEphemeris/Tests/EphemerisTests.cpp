/*
 * Compares the ephemeris with the real Swiss Ephemeris library on the staged data files. Expected
 * values come from direct library calls, or are built from such calls by separate arithmetic, and
 * are set against what GetBodyPos and GetBodyMetric return for combinations of zodiac, origin and
 * plane. The library keeps its data path and topocentric place per thread, so the direct calls and
 * the ephemeris under test share them. A thread must be initialized before it calculates, and a
 * place must be set before a topocentric position.
 */
#include "EphemerisTestSupport.h"

#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/EphemerisNotInitializedException.h>
#include <Qv.SwissEphemeris/EphemerisRangeException.h>
#include <Qv.SwissEphemeris/FrameTransforms.h>
#include <Qv.SwissEphemeris/ZodiacMath.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <string>
#include <thread>

using namespace Qv::SwissEphemeris;
using namespace Qv::SwissEphemeris::Testing;
using Qv::SwissEphemerisLibrary::Compute;
using testing::MatchesRegex;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// One row of the flag table: three choices that go in and three flag words that must come out. The
// body word is the base word plus 0x100 for speeds, and the house word equals the base. The
// sidereal equatorial rows differ: both lose the sidereal bit, so 0x10802 becomes 0x902 and 0x802.
struct Combination
{
    ZodiacSystem zodiac;
    CoordinateOrigin origin;
    ReferencePlane plane;
    int base;
    int body;
    int houses;
};

// Zodiac, origin, plane and the base, body and house flags they must give.
constexpr Combination Combinations[] = {
    {ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, 0x2, 0x102,
     0x2},
    {ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Equatorial, 0x802, 0x902,
     0x802},
    {ZodiacSystem::Tropical, CoordinateOrigin::Topocentric, ReferencePlane::Ecliptic, 0x8002,
     0x8102, 0x8002},
    {ZodiacSystem::Tropical, CoordinateOrigin::Topocentric, ReferencePlane::Equatorial, 0x8802,
     0x8902, 0x8802},
    {ZodiacSystem::Tropical, CoordinateOrigin::Heliocentric, ReferencePlane::Ecliptic, 0xA, 0x10A,
     0xA},
    {ZodiacSystem::Tropical, CoordinateOrigin::Heliocentric, ReferencePlane::Equatorial, 0x80A,
     0x90A, 0x80A},
    {ZodiacSystem::Sidereal, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, 0x10002,
     0x10102, 0x10002},
    {ZodiacSystem::Sidereal, CoordinateOrigin::Geocentric, ReferencePlane::Equatorial, 0x10802,
     0x902, 0x802},
    {ZodiacSystem::Sidereal, CoordinateOrigin::Topocentric, ReferencePlane::Ecliptic, 0x18002,
     0x18102, 0x18002},
    {ZodiacSystem::Sidereal, CoordinateOrigin::Topocentric, ReferencePlane::Equatorial, 0x18802,
     0x8902, 0x8802},
    {ZodiacSystem::Sidereal, CoordinateOrigin::Heliocentric, ReferencePlane::Ecliptic, 0x1000A,
     0x1010A, 0x1000A},
    {ZodiacSystem::Sidereal, CoordinateOrigin::Heliocentric, ReferencePlane::Equatorial, 0x1080A,
     0x90A, 0x80A},
};

// Gives the numeric enum values as a label, so that a failure inside the loops shows which
// combination it belongs to.
std::string Describe(const Combination &c)
{
    return std::to_string(int(c.zodiac)) + "/" + std::to_string(int(c.origin)) + "/"
           + std::to_string(int(c.plane));
}

// Asks the library directly, bypassing the ephemeris under test. A negative return marks a
// failure; it is recorded without stopping the test, because a function that returns a value
// cannot use ASSERT. Topocentric flags use whatever place was last set on this thread.
std::array<double, 6> Raw(double t, int body, int flags)
{
    std::array<double, 6> xx{};
    std::string error;
    EXPECT_GE(Compute::swe_calc_ut_ptr(t, body, flags, xx, error), 0) << body << " " << error;
    return xx;
}

// The right ascension of the sidereal zero point, from the library's ayanamsa and obliquity.
double SiderealZero(double t)
{
    double ayanamsa = 0;
    std::string error;
    Compute::swe_get_ayanamsa_ex_ut(t, 2, ayanamsa, error);
    const double obliquity = Raw(t, -1, 0)[0];
    return ZodiacMath::Norm360(FrameTransforms::EclipticToRightAscension(ayanamsa, obliquity));
}

class EphemerisWithData : public testing::Test
{
protected:
    void SetUp() override { InitializeWithStagedFiles(); }
};

} // namespace

// Reads flags and body lists without calculating a position, so it needs no data files and no
// fixture.
TEST(EphemerisFlags, FollowTheTableForEveryCombination)
{
    for (const Combination &c : Combinations) {
        SCOPED_TRACE(Describe(c));
        const auto eph = EphemerisFactory::Build(c.zodiac, c.origin, c.plane);
        EXPECT_EQ(eph->CalculationFlags(), c.base);
        EXPECT_EQ(eph->BodyCalculationFlag(), c.body);
        EXPECT_EQ(eph->HouseCalculationFlag(), c.houses);
        EXPECT_EQ(eph->IsSiderealRightAscensionFrame(),
                  c.zodiac == ZodiacSystem::Sidereal && c.plane == ReferencePlane::Equatorial);
        // These four bodies lose the topocentric bit. In the other origins the mask changes
        // nothing, because the bit is not set.
        for (int body : {10, 11, 12, 13})
            EXPECT_EQ(eph->BodyCalculationFlagFor(body), c.body & ~0x8000) << body;
        for (int body : {0, 1, 9, 14, 15, 40})
            EXPECT_EQ(eph->BodyCalculationFlagFor(body), c.body) << body;
        EXPECT_EQ(eph->ZodiacSystem(), c.zodiac);
        EXPECT_EQ(eph->CoordinateOrigin(), c.origin);
        EXPECT_EQ(eph->ReferencePlane(), c.plane);
        EXPECT_EQ(eph->EphemerisBodies()->Bodies().size(),
                  c.origin == CoordinateOrigin::Heliocentric ? 24u : 33u);
    }
}

TEST_F(EphemerisWithData, LibraryBodiesAreWhatTheLibraryGivesForTheFlags)
{
    for (const Combination &c : Combinations) {
        for (double t : {May1968, Jan2100}) {
            SCOPED_TRACE(Describe(c) + " at " + std::to_string(t));
            const auto eph = EphemerisFactory::Build(c.zodiac, c.origin, c.plane);
            // Sets the place for the whole thread, so Raw below sees the same observer as the
            // ephemeris. Without it, the topocentric rows would have no place to calculate from.
            eph->SetTopocentricLocation(NewYork());
            const bool raFrame = eph->IsSiderealRightAscensionFrame();
            const double zero = raFrame ? SiderealZero(t) : 0.0;
            // The zero point itself drifts. The two samples lie exactly one day apart, so the
            // travel between them is already a rate in degrees per day.
            const double zeroRate
                = raFrame ? ZodiacMath::Travel(SiderealZero(t - 0.5), SiderealZero(t + 0.5)) : 0.0;
            for (const Body &body : eph->EphemerisBodies()->Bodies()) {
                // Tenet and the angles are calculated by the ephemeris, not asked from the library
                // as bodies, so there is no raw value to compare.
                if (body.Nbr() == 55 || body.Nbr() >= 1000)
                    continue;
                SCOPED_TRACE(body.Name().toStdString());
                const int flags = body.Nbr() >= 10 && body.Nbr() <= 13 ? c.body & ~0x8000 : c.body;
                const auto xx = Raw(t, body.Nbr(), flags);
                const BodyPosition p = eph->GetBodyPos(body.Nbr(), t, NewYork());
                EXPECT_EQ(p.BodyNbr(), body.Nbr());
                // The sidereal right-ascension frame is reached by subtraction, which allows a
                // small rounding difference. In the other frames the library's numbers must pass
                // through unchanged. That also rests on the chosen moments: on the solar disk or
                // near a station, the speeds would be replaced.
                if (raFrame) {
                    EXPECT_NEAR(p.Longitude(), ZodiacMath::Norm360(xx[0] - zero), 1e-9);
                    EXPECT_NEAR(p.LongitudeSpeed(), xx[3] - zeroRate, 1e-9);
                } else {
                    EXPECT_EQ(p.Longitude(), xx[0]);
                    EXPECT_EQ(p.LongitudeSpeed(), xx[3]);
                }
                EXPECT_EQ(p.Latitude(), xx[1]);
                EXPECT_EQ(p.Distance(), xx[2]);
                EXPECT_EQ(p.LatitudeSpeed(), xx[4]);
                EXPECT_EQ(p.DistanceSpeed(), xx[5]);
                EXPECT_FALSE(p.StoredMotion().has_value());
                EXPECT_EQ(eph->GetBodyMetric(body.Nbr(), BodyMetric::Latitude, t, NewYork()),
                          xx[1]);
            }
        }
    }
}

TEST_F(EphemerisWithData, OwnBodiesStayWithinTheirCatalogStatistics)
{
    // The catalog's extremes were measured from real positions: Tenet and the angles computed
    // here must fall inside them for every combination.
    for (const Combination &c : Combinations) {
        // The first two moments fall at the same time of day. The third adds a fraction of 0.3
        // day, so the angles are also tried at another point of the Earth's rotation.
        for (double t : {May1968, Jan2100, May1968 + 1000.3}) {
            SCOPED_TRACE(Describe(c) + " at " + std::to_string(t));
            const auto eph = EphemerisFactory::Build(c.zodiac, c.origin, c.plane);
            eph->SetTopocentricLocation(NewYork());
            const auto &set = *eph->EphemerisBodies();
            for (int body : {55, 1000, 1001, 1002, 1003}) {
                // The angles belong to a horizon on Earth, so they are not looked up from the Sun.
                if (body >= 1000 && c.origin == CoordinateOrigin::Heliocentric)
                    continue;
                SCOPED_TRACE(body);
                const BodyPosition p = eph->GetBodyPos(body, t, NewYork());
                const BodyStatistics &row = set.Statistics().at(body);
                EXPECT_GE(p.Longitude(), 0);
                EXPECT_LT(p.Longitude(), 360);
                // The latitude and speed limits depend on the plane, since in the equatorial one
                // these fields hold declination and the rate of right ascension. Distance is the
                // same in both planes and has a single pair of limits.
                EXPECT_GE(p.Latitude(), set.MinLatitude(body, c.plane) - 1e-3);
                EXPECT_LE(p.Latitude(), set.MaxLatitude(body, c.plane) + 1e-3);
                EXPECT_GE(p.LongitudeSpeed(), set.MinSpeed(body, c.plane) - 1e-3);
                EXPECT_LE(p.LongitudeSpeed(), set.MaxSpeed(body, c.plane) + 1e-3);
                EXPECT_GE(p.Distance(), row.MinDistance());
                EXPECT_LE(p.Distance(), row.MaxDistance());
            }
        }
    }
}

namespace {

// A library position (degrees, AU) as a vector.
std::array<double, 3> Cartesian(const std::array<double, 6> &p)
{
    const double lon = p[0] * ZodiacMath::DegreesToRadians;
    const double lat = p[1] * ZodiacMath::DegreesToRadians;
    return {p[2] * std::cos(lat) * std::cos(lon), p[2] * std::cos(lat) * std::sin(lon),
            p[2] * std::sin(lat)};
}

} // namespace

TEST_F(EphemerisWithData, TenetIsTheMassWeightedBarycentreSeenFromTheOrigin)
{
    // The weights add up to 1, so the weighted sum is already the mean and needs no division. The
    // Sun is not a member; it serves only as a reference point further down.
    const std::pair<int, double> members[] = {
        {2, 0.00012372056792348357}, {3, 0.0018242524189006648}, {14, 0.0022658835928930925},
        {4, 0.00024050393033755665}, {5, 0.7115590355541968},    {6, 0.21305640477614193},
        {7, 0.03253949191886028},    {8, 0.0383907072407462},
    };
    for (auto origin : {CoordinateOrigin::Geocentric, CoordinateOrigin::Topocentric,
                        CoordinateOrigin::Heliocentric}) {
        SCOPED_TRACE(int(origin));
        const double t = May1968;
        const int barycentric = 0x4002 | 0x100;
        std::array<double, 3> sum{};
        for (const auto &[body, weight] : members) {
            const auto v = Cartesian(Raw(t, body, barycentric));
            for (int i = 0; i < 3; ++i)
                sum[i] += weight * v[i];
        }
        // All members are measured from the barycentre of the solar system. Subtracting the place
        // of the Sun or the Earth, measured the same way, moves the starting point there.
        const auto reference
            = Cartesian(Raw(t, origin == CoordinateOrigin::Heliocentric ? 0 : 14, barycentric));
        for (int i = 0; i < 3; ++i)
            sum[i] -= reference[i];
        // The Sun seen from the Earth's centre minus the Sun seen from the observer is the vector
        // from the centre to the observer. Taking it away moves the origin to the observer. Flags
        // 0x710 leave out light time, aberration and deflection, so the difference is pure
        // geometry.
        if (origin == CoordinateOrigin::Topocentric) {
            // The library wants longitude before latitude, and the height in metres: 33 feet ×
            // 0.3048 is about 10.06.
            Compute::swe_set_topo(NewYork().Longitude(), NewYork().Latitude(),
                                  NewYork().Height() * 0.3048);
            const auto geo = Cartesian(Raw(t, 0, 0x2 | 0x710));
            const auto topo = Cartesian(Raw(t, 0, 0x2 | 0x8710));
            for (int i = 0; i < 3; ++i)
                sum[i] -= geo[i] - topo[i];
        }
        const double r = std::hypot(sum[0], sum[1], sum[2]);
        // atan2 answers between -180° and 180°, so -90° has to become 270° to match a longitude.
        const double lon = ZodiacMath::Norm360(std::atan2(sum[1], sum[0]) * 180 / std::numbers::pi);
        const double lat = std::asin(sum[2] / r) * 180 / std::numbers::pi;

        const auto eph
            = EphemerisFactory::Build(ZodiacSystem::Tropical, origin, ReferencePlane::Ecliptic);
        eph->SetTopocentricLocation(NewYork());
        const BodyPosition p = eph->GetBodyPos(55, t, NewYork());
        EXPECT_NEAR(p.Longitude(), lon, 1e-9);
        EXPECT_NEAR(p.Latitude(), lat, 1e-9);
        EXPECT_NEAR(p.Distance(), r, 1e-12);

        // The speeds are the derivatives of the positions.
        const double h = 0.01;
        auto at = [&](BodyMetric metric, double d) {
            return eph->GetBodyMetric(55, metric, d, NewYork());
        };
        EXPECT_NEAR(
            p.LongitudeSpeed(),
            ZodiacMath::Travel(at(BodyMetric::Longitude, t - h), at(BodyMetric::Longitude, t + h))
                / (2 * h),
            1e-5);
        EXPECT_NEAR(p.LatitudeSpeed(),
                    (at(BodyMetric::Latitude, t + h) - at(BodyMetric::Latitude, t - h)) / (2 * h),
                    2e-5); // the library's own barycentric velocities are this far off too
        EXPECT_NEAR(p.DistanceSpeed(),
                    (at(BodyMetric::Distance, t + h) - at(BodyMetric::Distance, t - h)) / (2 * h),
                    1e-7);
    }
}

TEST_F(EphemerisWithData, AnglesComeFromTheHouseCalculation)
{
    const double t = May1968 + 0.3;
    std::array<double, 14> cusps{}, cuspSpeeds{};
    std::array<double, 10> angles{}, speeds{};
    std::string error;
    // The place goes in as arguments here, so no topocentric setting is needed. In the results,
    // slot 0 is the Ascendant, 1 the Midheaven, 2 the sidereal time in degrees and 3 the Vertex.
    ASSERT_GE(Compute::swe_houses_ex2_ptr(t, 0x2, NewYork().Latitude(), NewYork().Longitude(), 65,
                                          cusps, angles, cuspSpeeds, speeds, error),
              0);

    const auto ecliptic = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic);
    struct Case
    {
        int body;
        double longitude;
        double speed;
    };
    // Only three angles come from the library. The other two are the opposite points, with the
    // same speed: an Ascendant of 350° puts the Descendant at 530 - 360 = 170°.
    const Case cases[] = {
        {1000, angles[0], speeds[0]},
        {1001, angles[1], speeds[1]},
        {1002, std::fmod(angles[0] + 180, 360), speeds[0]},
        {1003, std::fmod(angles[1] + 180, 360), speeds[1]},
        {1004, angles[3], speeds[3]},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ecliptic->GetBodyPos(c.body, t, NewYork()),
                  BodyPosition(c.body, c.longitude, 0, 0, c.speed, 0, 0));
    }

    // In the equatorial plane the Midheaven's right ascension is the sidereal time (ARMC), and
    // the declination of a point on the ecliptic follows from the obliquity.
    const auto equatorial = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Equatorial);
    const BodyPosition mc = equatorial->GetBodyPos(1001, t, NewYork());
    EXPECT_NEAR(mc.Longitude(), angles[2], 1e-9);
    const double eps = Raw(t, -1, 0)[0] * ZodiacMath::DegreesToRadians;
    const BodyPosition asc = equatorial->GetBodyPos(1000, t, NewYork());
    // For a point on the ecliptic, sin(declination) = sin(obliquity) × sin(longitude). At
    // longitude 90° the declination equals the obliquity, and at 0° it is 0.
    EXPECT_NEAR(asc.Latitude(),
                std::asin(std::sin(eps) * std::sin(angles[0] * ZodiacMath::DegreesToRadians)) * 180
                    / std::numbers::pi,
                1e-12);
    EXPECT_EQ(asc.Distance(), 0);
    EXPECT_EQ(asc.DistanceSpeed(), 0);
    EXPECT_FALSE(asc.StoredMotion().has_value());

    // The sidereal right-ascension frame measures from the sidereal zero point.
    const auto sidereal = EphemerisFactory::Build(
        ZodiacSystem::Sidereal, CoordinateOrigin::Geocentric, ReferencePlane::Equatorial);
    EXPECT_NEAR(sidereal->GetBodyPos(1001, t, NewYork()).Longitude(),
                ZodiacMath::Norm360(angles[2] - SiderealZero(t)), 1e-9);
    // Both memos carry the moment just asked for: the conversion to right ascension used the
    // obliquity, and the shift used the zero point.
    EXPECT_EQ(sidereal->SiderealAnchorMemo()->JulDayNbr, t);
    EXPECT_EQ(sidereal->ObliquityMemo()->JulDayNbr, t);
}

TEST_F(EphemerisWithData, SiderealRightAscensionsOfEveryKindOfBodyStartAtTheSiderealZero)
{
    // Planets, Tenet and the angles each reach the frame on their own path, positions and
    // single metrics alike; a tropical equatorial ephemeris gives the same values from the
    // equinox.
    const double t = May1968 + 0.3;
    const double zero = SiderealZero(t);
    const double zeroRate = ZodiacMath::Travel(SiderealZero(t - 0.5), SiderealZero(t + 0.5));
    const auto sidereal = EphemerisFactory::Build(
        ZodiacSystem::Sidereal, CoordinateOrigin::Geocentric, ReferencePlane::Equatorial);
    const auto tropical = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Equatorial);
    // Body 4 comes from the library, 55 is Tenet and the rest are angles, which covers the three
    // paths.
    for (int body : {4, 55, 1000, 1001, 1004}) {
        SCOPED_TRACE(body);
        const BodyPosition fromEquinox = tropical->GetBodyPos(body, t, NewYork());
        const BodyPosition p = sidereal->GetBodyPos(body, t, NewYork());
        EXPECT_NEAR(p.Longitude(), ZodiacMath::Norm360(fromEquinox.Longitude() - zero), 1e-9);
        // A body's speed is measured against a zero point that moves, so that point's own daily
        // travel is taken off.
        EXPECT_NEAR(p.LongitudeSpeed(), fromEquinox.LongitudeSpeed() - zeroRate, 1e-9);
        // Moving the zero point along the equator leaves the declination alone, hence the exact
        // comparison.
        EXPECT_EQ(p.Latitude(), fromEquinox.Latitude());
        EXPECT_NEAR(sidereal->GetBodyMetric(body, BodyMetric::Longitude, t, NewYork()),
                    p.Longitude(), 1e-12);
        EXPECT_NEAR(sidereal->GetBodyMetric(body, BodyMetric::LongitudeSpeed, t, NewYork()),
                    p.LongitudeSpeed(), 1e-12);
    }
}

TEST_F(EphemerisWithData, TopocentricPlaceIsGivenInMetres)
{
    const double t = May1968;
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Topocentric,
                                             ReferencePlane::Ecliptic);
    // The height is given in feet: 10000 becomes 3048 metres.
    const Location high(QStringLiteral("High"), QStringLiteral("UTC"), 46.5, 8.0, 10000);
    eph->SetTopocentricLocation(high);
    // The Moon is near enough for a few kilometres of height to change its place. It is read
    // before the direct calls below replace the thread's topocentric setting.
    const double moon = eph->GetBodyPos(1, t, high).Longitude();

    Compute::swe_set_topo(8.0, 46.5, 3048.0);
    EXPECT_EQ(moon, Raw(t, 1, 0x8102)[0]);
    // Taking the 10000 as metres has to give another longitude; otherwise the match above would
    // prove nothing about the unit.
    Compute::swe_set_topo(8.0, 46.5, 10000.0);
    EXPECT_NE(moon, Raw(t, 1, 0x8102)[0]);
}

TEST_F(EphemerisWithData, ChironBeforeItsEphemerisIsARangeError)
{
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                                             ReferencePlane::Ecliptic);
    // This lies about 75 years before 1967601.5, where Chiron's ephemeris begins.
    const double year600 = 1940000.5;
    EXPECT_THAT(
        [&] { eph->GetBodyPos(15, year600, NewYork()); },
        ThrowsMessage<EphemerisRangeException>(StrEq("Chiron's ephemeris begins on Jan 4, 675.")));
    // The same object calculates normally after the failure, so a range error leaves it usable.
    EXPECT_NO_THROW(eph->GetBodyPos(15, May1968, NewYork()));
}

TEST(EphemerisThreads, AThreadWithoutTheDataPathIsRefusedBeforeAnyNativeCall)
{
    // Initializes this thread and stores the path for the process. The new thread below does not
    // inherit the setup, but its InitializeThread call can take the stored path without being
    // given one.
    InitializeWithStagedFiles();
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                                             ReferencePlane::Ecliptic);
    std::string message;
    bool refused = false;
    std::thread([&] {
        // The outcome is kept in local variables and checked after the join, where the other
        // thread can no longer be writing to them.
        try {
            eph->GetBodyPos(0, May1968, NewYork());
        } catch (const EphemerisNotInitializedException &e) {
            refused = true;
            message = e.what();
        }
        // Single metrics, the topocentric place and the ayanamsa must refuse as well, since each
        // of them would otherwise reach the library.
        for (auto call : std::initializer_list<std::function<void()>>{
                 [&] { eph->GetBodyMetric(0, BodyMetric::Longitude, May1968, NewYork()); },
                 [&] { eph->SetTopocentricLocation(NewYork()); },
                 [&] {
                     eph->GetAyanamsa(May1968);
                 }}) {
            EXPECT_THROW(call(), EphemerisNotInitializedException);
        }
        // Once set up, the same thread calculates.
        Ephemeris::InitializeThread();
        EXPECT_NO_THROW(eph->GetBodyPos(0, May1968, NewYork()));
        Compute::swe_close(); // the thread's native state goes with it
    }).join();
    EXPECT_TRUE(refused);
    // A pattern is needed because the thread number differs from run to run. The rest of the text
    // is fixed, with its brackets and full stops escaped.
    EXPECT_THAT(message,
                MatchesRegex("Swiss Ephemeris has no data path on this thread \\(managed thread "
                             "[0-9]+\\), so a calculation here would silently return positions "
                             "from the built-in Moshier ephemeris instead of the data files\\. "
                             "Initialise the thread first: run the work inside "
                             "SwissEphemerisThreadPool\\.RunAsync, or call Ephemeris\\.Initialize "
                             "on this thread\\. A test that awaits and then samples the ephemeris "
                             "itself resumes on a continuation thread that has neither\\."));
}

TEST(EphemerisThreads, ResetThreadClosesAndSetsUpAgain)
{
    InitializeWithStagedFiles();
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Topocentric,
                                             ReferencePlane::Ecliptic);
    eph->SetTopocentricLocation(NewYork());
    EXPECT_NO_THROW(eph->GetBodyPos(1, May1968, NewYork()));
    // The reset gives the thread its data path again but not the observer's place. Code that
    // resets a thread must set the place once more before asking for a topocentric position.
    Ephemeris::ResetThread();
    // The place went with the close; the library says so.
    EXPECT_THROW(eph->GetBodyPos(1, May1968, NewYork()), Qv::Platform::Exception);
    eph->SetTopocentricLocation(NewYork());
    EXPECT_NO_THROW(eph->GetBodyPos(1, May1968, NewYork()));
}

TEST(EphemerisMemos, TextForms)
{
    EXPECT_EQ(
        (SiderealRaAnchorMemo{2440000.5, 23.25, -0.5}).ToString(),
        QStringLiteral(
            "SiderealRaAnchorMemo { JulDayNbr = 2440000.5, Anchor = 23.25, DailyRate = -0.5 }"));
    EXPECT_EQ((TrueObliquityMemo{2440000.5, 23.4}).ToString(),
              QStringLiteral("TrueObliquityMemo { JulDayNbr = 2440000.5, Obliquity = 23.4 }"));
    // A plain comparison of doubles makes NaN unequal to itself. The memos treat two NaN moments
    // as equal, so a memo always equals its own copy.
    EXPECT_EQ((TrueObliquityMemo{NAN, 1}), (TrueObliquityMemo{NAN, 1}));
}
