// Branches real data cannot reach on demand, driven through a fake native layer.
#include "EphemerisTestSupport.h"
#include "NativeFake.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/EphemerisRangeException.h>
#include <Qv.SwissEphemeris/ZodiacMath.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <thread>

using namespace Qv::SwissEphemeris;
using namespace Qv::SwissEphemeris::Testing;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// The Julian day of J2000.0, noon on 1 January 2000. Fakes that ignore their time argument give
// the same sky at T + 1 as at T; the station test is the one whose positions move with t.
constexpr double T = 2451545.0;

// The fake is a member and gtest builds a new fixture for each test, so handlers and recorded
// calls start afresh every time. Build has the plainest frame as its defaults, and tests name just
// the arguments that matter to them.
class EphemerisBranches : public testing::Test
{
protected:
    // The data path is needed even with a fake library: an ephemeris refuses to calculate on a
    // thread that has not been initialized.
    void SetUp() override { InitializeWithStagedFiles(); }

    std::unique_ptr<Ephemeris> Build(CoordinateOrigin origin = CoordinateOrigin::Geocentric,
                                     ZodiacSystem zodiac = ZodiacSystem::Tropical,
                                     ReferencePlane plane = ReferencePlane::Ecliptic)
    {
        return EphemerisFactory::Build(zodiac, origin, plane);
    }

    void SunMemoScenario();

    // Counts the recorded library calls for one body. The count runs on until a test clears
    // fake.Calls, so successive expectations in a test are running totals.
    int CallsFor(int body) const
    {
        return int(std::count_if(fake.Calls.begin(), fake.Calls.end(),
                                 [body](const NativeFake::Calc &c) { return c.body == body; }));
    }

    NativeFake fake;
};

// Writes the library's six results in their fixed order: longitude, latitude, distance, then the
// daily speed of each. In equatorial frames the first two slots are right ascension and
// declination, and for body -1 the first slot is the obliquity.
void Fill(double *xx, double lon, double lat, double dist, double lonSpeed, double latSpeed = 0,
          double distSpeed = 0)
{
    xx[0] = lon;
    xx[1] = lat;
    xx[2] = dist;
    xx[3] = lonSpeed;
    xx[4] = latSpeed;
    xx[5] = distSpeed;
}

} // namespace

TEST_F(EphemerisBranches, ABodyOnTheSolarDiskKeepsItsPlaceButTakesUndeflectedSpeeds)
{
    // The deflected place lies 0.1° in longitude and 0.05° in latitude from the Sun, about 0.11°
    // away and so inside the solar radius of roughly 0.27°. Flag 0x200 turns light deflection off;
    // its answer differs in every value, so the expected position shows which call each number
    // came from.
    fake.OnCalc = [](double, int body, int flags, double *xx, char *) {
        if (body == 0)
            Fill(xx, 100.0, 0.0, 0.99, 1.0);
        else if (flags & 0x200)
            Fill(xx, 100.5, 0.5, 0.7, 1.5, 0.25, 0.0125); // without deflection
        else
            Fill(xx, 100.1, 0.05, 0.7, 0.0, 0.0, 0.0); // deflected; a speed of 0 would be a station
        return flags;
    };
    const auto eph = Build();
    const BodyPosition p = eph->GetBodyPos(2, T, NewYork());
    EXPECT_EQ(p, BodyPosition(2, 100.1, 0.05, 0.7, 1.5, 0.25, 0.0125));
    EXPECT_FALSE(p.StoredMotion().has_value()); // no station analysis on the disk
    // The body is calculated twice, first with deflection for the place and then without it for
    // the speeds. The last call therefore carries the usual flags plus 0x200.
    EXPECT_EQ(CallsFor(2), 2);
    EXPECT_EQ(CallsFor(0), 1);
    EXPECT_EQ(fake.Calls.back().flags, 0x102 | 0x200);
}

TEST_F(EphemerisBranches, TheSunIsRecomputedOnlyWhenABodyMayBeNearIt)
{
    // The Sun memo belongs to the thread: start on one that has none.
    std::thread([this] {
        SunMemoScenario();
        Qv::SwissEphemerisLibrary::Compute::swe_close(); // the thread's native state goes with it
    }).join();
}

// Follows the number of Sun calculations, which should run 1, 1, 2, 3, 3. The fake Venus is moved
// through a captured variable, so the same ephemeris can find it far from the Sun or close to it.
void EphemerisBranches::SunMemoScenario()
{
    // This runs on a new thread, which has no data path of its own until it is initialized.
    Ephemeris::InitializeThread();
    double venusLongitude = 200.0;
    fake.OnCalc = [&](double, int body, int flags, double *xx, char *) {
        if (body == 0)
            Fill(xx, 100.0, 0.0, 1.0, 1.0);
        else
            Fill(xx, venusLongitude, 0.0, 1.0, 1.2);
        return flags;
    };
    const auto eph = Build();
    eph->GetBodyPos(3, T, NewYork()); // first use: the memo is made
    eph->GetBodyPos(3, T + 1, NewYork()); // 100° away: clear of where the Sun can be
    EXPECT_EQ(CallsFor(0), 1);
    venusLongitude = 101.0; // within a day's travel of the remembered Sun
    eph->GetBodyPos(3, T + 1, NewYork());
    EXPECT_EQ(CallsFor(0), 2);
    // Other flags make their own memo.
    const auto equatorial
        = Build(CoordinateOrigin::Geocentric, ZodiacSystem::Tropical, ReferencePlane::Equatorial);
    venusLongitude = 200.0;
    // Venus is back at 200°, clear of the Sun, so a memo shared between frames would have made
    // this call unnecessary. The equatorial flags 0x902 differ from the ecliptic 0x102 and need a
    // Sun position in their own frame.
    equatorial->GetBodyPos(3, T + 1, NewYork());
    EXPECT_EQ(CallsFor(0), 3);
    // Heliocentric positions and bodies that are not deflected never look at the Sun.
    Build(CoordinateOrigin::Heliocentric)->GetBodyPos(3, T, NewYork());
    Build()->GetBodyPos(1, T + 5, NewYork());
    EXPECT_EQ(CallsFor(0), 3);
}

TEST_F(EphemerisBranches, StationDetectionRefinesSpeedsNearZero)
{
    // Jupiter turning direct at T: longitude 50 + (t - T)² / 2 degrees, speed reported as 0.
    fake.OnCalc = [](double t, int body, int flags, double *xx, char *) {
        // The Sun at 300° is far from the 50° of the other bodies, so the solar-disk branch stays
        // out of this test. Jupiter's reported speed is 0 at every moment, which forces the real
        // speed to be found from the positions.
        if (body == 0)
            Fill(xx, 300.0, 0, 1, 1);
        else
            Fill(xx, 50 + (t - T) * (t - T) / 2, 0, 5, body == 5 ? 0.0 : 6e-5);
        return flags;
    };
    const auto eph = Build();
    const BodyPosition atStation = eph->GetBodyPos(5, T, NewYork());
    EXPECT_EQ(atStation.StoredMotion(), MotionState::Stationary);
    EXPECT_NEAR(atStation.LongitudeSpeed(), 0.0, 1e-12);

    // The derivative of (t - T)² / 2 is t - T. At 0.01 day after the station the speed is
    // therefore 0.01° per day and the motion direct; at 0.01 day before, it is -0.01 and
    // retrograde, although the fake reports 0 both times.
    const BodyPosition later = eph->GetBodyPos(5, T + 0.01, NewYork());
    EXPECT_EQ(later.StoredMotion(), MotionState::Direct);
    EXPECT_NEAR(later.LongitudeSpeed(), 0.01, 1e-9);

    const BodyPosition earlier = eph->GetBodyPos(5, T - 0.01, NewYork());
    EXPECT_EQ(earlier.StoredMotion(), MotionState::Retrograde);

    // 6e-5 is beyond the threshold: unchanged, nothing stored, no extra samples.
    fake.Calls.clear();
    const BodyPosition saturn = eph->GetBodyPos(6, T, NewYork());
    EXPECT_EQ(saturn.LongitudeSpeed(), 6e-5);
    EXPECT_FALSE(saturn.StoredMotion().has_value());
    EXPECT_EQ(CallsFor(6), 1);
}

TEST_F(EphemerisBranches, LunarNodesAndApogeesAreNeverTopocentric)
{
    const auto eph = Build(CoordinateOrigin::Topocentric);
    eph->SetTopocentricLocation(NewYork());
    for (int body : {10, 11, 12, 13, 1, 4}) {
        // Dropping the earlier calls makes front() belong to the body of this round. Bodies 10 to
        // 13 must lose the topocentric bit 0x8000, which turns 0x8102 into 0x102, while 1 and 4
        // keep it.
        fake.Calls.clear();
        eph->GetBodyPos(body, T, NewYork());
        ASSERT_FALSE(fake.Calls.empty());
        EXPECT_EQ(fake.Calls.front().flags, body <= 13 && body >= 10 ? 0x102 : 0x8102) << body;
    }
}

TEST_F(EphemerisBranches, SiderealRightAscensionJustBelowTheAnchorWrapsBelow360)
{
    // Ayanamsa 0 puts the sidereal zero point at right ascension 0; 24° puts it near 22°.
    fake.OnAyanamsa = [](double, int, double *a, char *) {
        *a = 24.0;
        return 2;
    };
    // The handler reads this by reference. The value is set further down, before the first
    // position is asked for.
    double anchor = 0;
    fake.OnCalc = [&](double, int body, int flags, double *xx, char *) {
        if (body == -1)
            Fill(xx, 23.4, 0, 0, 0);
        else if (body == 0)
            Fill(xx, 200, 0, 1, 1);
        else
            Fill(xx, anchor - 0.001, 0, 1, 0.5);
        return flags;
    };
    const auto eph
        = Build(CoordinateOrigin::Geocentric, ZodiacSystem::Sidereal, ReferencePlane::Equatorial);
    const double e = 23.4 * ZodiacMath::DegreesToRadians;
    const double a = 24.0 * ZodiacMath::DegreesToRadians;
    // The right ascension of an ecliptic point at longitude a follows from tan(ra) = sin(a)·cos(e)
    // / cos(a). With a = 24° and e = 23.4° it is about 22.23°. The body stands 0.001° below that,
    // so the difference of -0.001° has to come out as 359.999°.
    anchor = std::atan2(std::sin(a) * std::cos(e), std::cos(a)) / ZodiacMath::DegreesToRadians;
    const BodyPosition p = eph->GetBodyPos(4, T, NewYork());
    EXPECT_NEAR(p.Longitude(), 359.999, 1e-9);
    EXPECT_EQ(p.LongitudeSpeed(), 0.5); // the fake's zero point does not move
    // The sidereal bit 0x10000 is absent: the library is asked for tropical right ascension, and
    // the shift to the sidereal zero point happens afterwards.
    EXPECT_EQ(fake.Calls.front().flags, 0x902);
    ASSERT_TRUE(eph->SiderealAnchorMemo().has_value());
    EXPECT_EQ(eph->SiderealAnchorMemo()->JulDayNbr, T);
}

TEST_F(EphemerisBranches, TenetFailuresNameTheStepThatFailed)
{
    // One row names the origin, the call that is made to fail and the exact message expected. The
    // origin decides which steps run after the members have been summed.
    struct Case
    {
        CoordinateOrigin origin;
        int failingBody;
        int failingCall; // the n-th call for that body fails
        const char *message;
    };
    const Case cases[] = {
        {CoordinateOrigin::Geocentric, 5, 1,
         "Error calculating Tenet: barycentric position for body 5 failed: boom"},
        {CoordinateOrigin::Geocentric, 14, 2, // Earth is a member first, then the reference
         "Error calculating Tenet: Earth's barycentric position failed: boom"},
        {CoordinateOrigin::Heliocentric, 0, 1,
         "Error calculating Tenet: the Sun's barycentric position failed: boom"},
        {CoordinateOrigin::Topocentric, 0, 2, // the topocentric Sun of the observer's place
         "Error calculating Tenet: the observer's place failed: boom"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        int calls = 0;
        fake.OnCalc = [&c, &calls](double, int body, int flags, double *xx, char *serr) {
            Fill(xx, 1, 1, 1, 0.1, 0.1, 0.1);
            // The counter advances only for the failing body, because && stops at the first false
            // operand. Calls for other bodies leave it alone, so failingCall = 2 means the second
            // call for that very body.
            if (body == c.failingBody && ++calls == c.failingCall) {
                NativeFake::WriteError(serr, "boom");
                return -1;
            }
            return flags;
        };
        const auto eph = Build(c.origin);
        EXPECT_THAT([&] { eph->GetBodyPos(55, T, NewYork()); },
                    ThrowsMessage<Qv::Platform::Exception>(StrEq(c.message)));
        // The text was read and emptied: a later failure without text says nothing stale.
        fake.OnCalc = [](double, int, int, double *, char *) {
            return -1;
        };
        // Body 2 is the first member asked for, so a library that fails every time stops there,
        // whatever the origin. The message must end right after the colon, with no "boom" left
        // from the failure before.
        EXPECT_THAT([&] { eph->GetBodyPos(55, T, NewYork()); },
                    ThrowsMessage<Qv::Platform::Exception>(StrEq(
                        "Error calculating Tenet: barycentric position for body 2 failed: ")));
    }
}

TEST_F(EphemerisBranches, TenetUsesCartesianBarycentricFlags)
{
    const auto eph
        = Build(CoordinateOrigin::Topocentric, ZodiacSystem::Sidereal, ReferencePlane::Equatorial);
    fake.OnCalc = [](double, int, int flags, double *xx, char *) {
        Fill(xx, 1, 2, 3, 0.1, 0.2, 0.3);
        return flags;
    };
    eph->GetBodyPos(55, T, NewYork());
    std::vector<std::pair<int, int>> seen;
    // Body -1 is the obliquity needed for the sidereal zero point and is not part of Tenet's sum.
    // The limit of 11 covers eight members, the Earth as reference and two Sun calls; later calls
    // are not compared.
    for (const auto &c : fake.Calls)
        if (c.body != -1 && seen.size() < 11)
            seen.emplace_back(c.body, c.flags);
    // No heliocentric, barycentric-origin, topocentric or (in this frame) sidereal bits in g.
    const int g = 0x802;
    // 0x5100 asks for barycentric (0x4000) Cartesian (0x1000) values with speed (0x100). The two
    // Sun calls use 0x1710, true positions without aberration or deflection, once from the Earth's
    // centre and once with 0x8000 from the observer. Their difference is the observer's offset
    // from the centre.
    const std::vector<std::pair<int, int>> expected = {
        {2, g | 0x5100},  {3, g | 0x5100}, {14, g | 0x5100}, {4, g | 0x5100},
        {5, g | 0x5100},  {6, g | 0x5100}, {7, g | 0x5100},  {8, g | 0x5100},
        {14, g | 0x5100}, {0, g | 0x1710}, {0, g | 0x9710},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(EphemerisBranches, RangeErrorsCompareTheBodysLimitsInTerrestrialTime)
{
    // Delta T is in days, and 0.6 is exaggerated so that it decides the outcome. Both Chiron
    // moments lie before 1967601.5 in UT, but 1967600.8 becomes 1967601.4 and stays outside, while
    // 1967601.0 becomes 1967601.6 and is inside. A comparison without Delta T would report a range
    // error for both.
    fake.OnDeltaT = [](double, int, char *) {
        return 0.6;
    };
    fake.OnCalc = [](double, int, int, double *, char *serr) {
        NativeFake::WriteError(serr, "jd 1967601.000000 outside Chiron's range");
        return -1;
    };
    const auto eph = Build();
    // 1967600.8 + 0.6 lies before Jan 4, 675 (1967601.5 TT).
    EXPECT_THAT(
        [&] { eph->GetBodyPos(15, 1967600.8, NewYork()); },
        ThrowsMessage<EphemerisRangeException>(StrEq("Chiron's ephemeris begins on Jan 4, 675.")));
    // 1967601.0 + 0.6 is inside the range: the library's text stands.
    EXPECT_THAT(
        [&] { eph->GetBodyPos(15, 1967601.0, NewYork()); },
        ThrowsMessage<Qv::Platform::Exception>(StrEq("jd 1967601.000000 outside Chiron's range")));
    // A single metric gets the same translation of the error as a full position, here at the far
    // end of a range.
    EXPECT_THAT(
        [&] { eph->GetBodyMetric(16, BodyMetric::Longitude, 5e6, NewYork()); },
        ThrowsMessage<EphemerisRangeException>(StrEq("Pholus's ephemeris ends on Jan 1, 7309.")));
    // Bodies without a limited ephemeris report the library's text.
    EXPECT_THAT(
        [&] { eph->GetBodyPos(17, 1e6, NewYork()); },
        ThrowsMessage<Qv::Platform::Exception>(StrEq("jd 1967601.000000 outside Chiron's range")));
}

// A handler signals failure by a negative return and leaves its text in serr. For these requests
// the text must arrive alone, without the prefix that Tenet's messages have.
TEST_F(EphemerisBranches, AngleAndObliquityFailuresCarryTheLibrarysText)
{
    fake.OnHouses = [](double, int, double, double, int, double *, double *, char *serr) {
        NativeFake::WriteError(serr, "houses failed");
        return -1;
    };
    EXPECT_THAT([&] { Build()->GetBodyPos(1000, T, NewYork()); },
                ThrowsMessage<Qv::Platform::Exception>(StrEq("houses failed")));
    fake.OnCalc = [](double, int, int, double *, char *serr) {
        NativeFake::WriteError(serr, "no nutation");
        return -1;
    };
    EXPECT_THAT([&] { Build()->GetTrueObliquity(T); },
                ThrowsMessage<Qv::Platform::Exception>(StrEq("no nutation")));
    fake.OnAyanamsa = [](double, int, double *, char *serr) {
        NativeFake::WriteError(serr, "no ayanamsa");
        return -1;
    };
    EXPECT_THAT([&] { Build()->GetAyanamsa(T); },
                ThrowsMessage<Qv::Platform::Exception>(StrEq("no ayanamsa")));
}

TEST_F(EphemerisBranches, TheAnglesOfOneMomentShareOneObliquity)
{
    fake.OnHouses
        = [](double, int flags, double, double, int, double *ascmc, double *speeds, char *) {
              // The library's angle slots are 0 for the Ascendant, 1 for the Midheaven and 3 for
              // the Vertex. The three speeds differ, so a mix-up of slots would show in the
              // expectations at the end.
              ascmc[0] = 350;
              ascmc[1] = 260;
              ascmc[3] = 170;
              speeds[0] = 400;
              speeds[1] = 360;
              speeds[3] = 300;
              return flags;
          };
    fake.OnCalc = [](double, int, int flags, double *xx, char *) {
        Fill(xx, 23.4, 0, 0, 0);
        return flags;
    };
    const auto eph
        = Build(CoordinateOrigin::Topocentric, ZodiacSystem::Tropical, ReferencePlane::Equatorial);
    // In the equatorial frame an angle has to be converted from the ecliptic, which takes the
    // obliquity. Five angles at T share one request for it; moving to T + 0.1 costs a second, and
    // the memo then holds the later moment.
    for (int body : {1000, 1001, 1002, 1003, 1004})
        eph->GetBodyPos(body, T, NewYork());
    EXPECT_EQ(CallsFor(-1), 1);
    eph->GetBodyPos(1000, T + 0.1, NewYork());
    EXPECT_EQ(CallsFor(-1), 2);
    EXPECT_EQ(*eph->ObliquityMemo(), (TrueObliquityMemo{T + 0.1, 23.4}));
    EXPECT_EQ(fake.HouseFlags.front(), 0x8802);

    // The Descendant is the Ascendant turned half a circle, with its speed.
    const auto ecliptic = Build();
    // The opposite points wrap: 350 + 180 = 530 becomes 170, and 260 + 180 = 440 becomes 80. Body
    // 1004 has its own slot and is passed on unturned.
    EXPECT_EQ(ecliptic->GetBodyPos(1002, T, NewYork()), BodyPosition(1002, 170, 0, 0, 400, 0, 0));
    EXPECT_EQ(ecliptic->GetBodyPos(1003, T, NewYork()), BodyPosition(1003, 80, 0, 0, 360, 0, 0));
    EXPECT_EQ(ecliptic->GetBodyPos(1004, T, NewYork()), BodyPosition(1004, 170, 0, 0, 300, 0, 0));
}
