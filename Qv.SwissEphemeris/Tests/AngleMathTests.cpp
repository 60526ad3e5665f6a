/*
 * Pins the numeric edge cases of the angle arithmetic, ecliptic-to-equator conversion, position
 * texts, Sun-disk checks and ephemeris date limits. Most tests walk a table of inputs and expected
 * results, with a trace naming the input so that a failing row can be found. Results that must be
 * exact use EXPECT_EQ, while those that pass through trigonometry get a small tolerance. The tests
 * share only the two constants below and can run in any order, but the long sweep of IsClearOf
 * takes AngularDistance as its reference, so a fault in AngularDistance shows up there too.
 */
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/EphemerisRange.h>
#include <Qv.SwissEphemeris/Format.h>
#include <Qv.SwissEphemeris/FrameTransforms.h>
#include <Qv.SwissEphemeris/SolarDisk.h>
#include <Qv.SwissEphemeris/ZodiacMath.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::SwissEphemeris;
using Qv::Platform::Decimal;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(ZodiacMath, Norm360)
{
    struct Case
    {
        double x;
        double expected;
    };
    // Results stay in [0, 360). The row -1e-15 is the hard one: adding 360 to it rounds to exactly
    // 360.0, because doubles near 360 are about 5.7e-14 apart, so it has to come out as 0.
    const Case cases[] = {
        {-1e-15, 0}, {720, 0},     {-30, 330},        {360, 0},         {-0.0, 0},
        {0, 0},      {360.5, 0.5}, {-720.25, 359.75}, {359.75, 359.75}, {1e-300, 1e-300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        const double r = ZodiacMath::Norm360(c.x);
        EXPECT_EQ(r, c.expected);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so only the sign bit can show that a negative
        // zero has been removed.
        EXPECT_FALSE(std::signbit(r));
    }
    EXPECT_TRUE(std::isnan(ZodiacMath::Norm360(NaN)));
}

TEST(ZodiacMath, TravelTakesTheShortWay)
{
    // The result is signed, from the first longitude to the second: 10 - 350 = -340, and one turn
    // more gives 20.
    EXPECT_EQ(ZodiacMath::Travel(350, 10), 20);
    EXPECT_EQ(ZodiacMath::Travel(10, 350), -20);
    // A half turn has no shorter side, so it keeps the sign of the plain difference: 180 one way
    // and -180 the other. One degree further, 181 becomes 181 - 360 = -179.
    EXPECT_EQ(ZodiacMath::Travel(0, 180), 180);
    EXPECT_EQ(ZodiacMath::Travel(180, 0), -180);
    EXPECT_EQ(ZodiacMath::Travel(0, 181), -179);
}

TEST(ZodiacMath, AngularDistance)
{
    EXPECT_NEAR(ZodiacMath::AngularDistance(0, 0, 90, 0), 90, 1e-12);
    EXPECT_NEAR(ZodiacMath::AngularDistance(10, 0, 10, 5), 5, 1e-12);
    EXPECT_NEAR(ZodiacMath::AngularDistance(359, 0, 1, 0), 2, 1e-12);
    EXPECT_NEAR(ZodiacMath::AngularDistance(0, 0, 180, 0), 180, 1e-12);
    // Identical points must give exactly 0, with no rounding residue from the trigonometry.
    EXPECT_EQ(ZodiacMath::AngularDistance(123, 4, 123, 4), 0);
    // Near the pole longitudes shrink: 180° apart at latitude 89 is 2° of arc.
    EXPECT_NEAR(ZodiacMath::AngularDistance(0, 89, 180, 89), 2, 1e-9);
}

TEST(FrameTransforms, RightAscensionOfEclipticPoints)
{
    const double eps = 23.4392911;
    // At these four longitudes the right ascension equals the longitude whatever the obliquity, so
    // any difference is an error. With an obliquity of 0 the two planes coincide and the same
    // holds for 45.
    for (double lambda : {0.0, 90.0, 180.0, 270.0})
        EXPECT_NEAR(FrameTransforms::EclipticToRightAscension(lambda, eps), lambda, 1e-12);
    EXPECT_NEAR(FrameTransforms::EclipticToRightAscension(45, 0), 45, 1e-12);
    // Quadrants follow the longitude, never negative.
    const double ra300 = FrameTransforms::EclipticToRightAscension(300, eps);
    // The tangent of the right ascension is cos(eps) × tan(300°), about -1.589, whose plain
    // arctangent is -57.8°. The right answer is about 302.2°, in the same quadrant as the
    // longitude.
    EXPECT_GT(ra300, 270);
    EXPECT_LT(ra300, 360);
}

TEST(FrameTransforms, RatesMatchTheDerivativesOfThePositions)
{
    const double eps = 23.4392911;
    // The time step in days of a central difference: the longitude is moved by h × rate to either
    // side, and the change in position is divided by 2h to give degrees per day.
    const double h = 1e-5;
    for (double lambda : {0.0, 33.0, 89.0, 150.0, 200.0, 271.0, 340.0}) {
        SCOPED_TRACE(lambda);
        const double rate = 1.3;
        const double ra = [&](double l) {
            return FrameTransforms::EclipticToRightAscension(l, eps);
        }(lambda);
        const double raAhead = FrameTransforms::EclipticToRightAscension(lambda + h * rate, eps);
        const double raBehind = FrameTransforms::EclipticToRightAscension(lambda - h * rate, eps);
        // Travel is needed for the difference because at longitude 0 the point behind lies just
        // below 360 and the one ahead just above 0; plain subtraction would give nearly -360.
        EXPECT_NEAR(FrameTransforms::EclipticRateToRightAscensionRate(lambda, eps, rate),
                    ZodiacMath::Travel(raBehind, raAhead) / (2 * h), 1e-6);
        // Declination of a point on the ecliptic itself, with latitude 0. It stays within ±eps and
        // cannot wrap, so the check below subtracts directly.
        auto decl = [&](double l) {
            return std::asin(std::sin(eps * ZodiacMath::DegreesToRadians)
                             * std::sin(l * ZodiacMath::DegreesToRadians))
                   / ZodiacMath::DegreesToRadians;
        };
        EXPECT_NEAR(FrameTransforms::EclipticRateToDeclinationRate(lambda, eps, rate),
                    (decl(lambda + h * rate) - decl(lambda - h * rate)) / (2 * h), 1e-6);
        (void)ra;
    }
}

TEST(Format, ClassifyMotion)
{
    // The limit 5e-5 itself still counts as stationary, on both sides. NaN is neither above nor
    // below a limit and is stationary too.
    EXPECT_EQ(Format::ClassifyMotion(5.1e-5), MotionState::Direct);
    EXPECT_EQ(Format::ClassifyMotion(5e-5), MotionState::Stationary);
    EXPECT_EQ(Format::ClassifyMotion(-5e-5), MotionState::Stationary);
    EXPECT_EQ(Format::ClassifyMotion(-5.1e-5), MotionState::Retrograde);
    EXPECT_EQ(Format::ClassifyMotion(NaN), MotionState::Stationary);
}

TEST(Format, TrySettleRoundsTheDecimalNotTheDouble)
{
    struct Case
    {
        double value;
        int decimals;
        bool ok;
        const char *text;
    };
    // Magnitudes from 1e9 up, NaN and the infinities are refused. Ties go to the even digit, so
    // 2.5 gives 2 and 3.5 gives 4. Rounding does not pad: 0.1 + 0.2 becomes 0.3 at 15 digits and
    // stays "0.3", while a value with more digits than asked for keeps its trailing zeros.
    const Case cases[] = {
        {1e9, 5, false, "0"},
        {-1e9, 5, false, "0"},
        {NaN, 5, false, "0"},
        {Inf, 5, false, "0"},
        {-Inf, 7, false, "0"},
        {999999999.4, 0, true, "999999999"},
        {2.5, 0, true, "2"},
        {3.5, 0, true, "4"},
        {-2.5, 0, true, "-2"},
        // The double 1.5e-7 is 1.4999...e-7; its 15-digit decimal is the exact tie.
        {1.5e-7, 7, true, "0.0000002"},
        {2.5e-7, 7, true, "0.0000002"},
        {123.456789012345, 7, true, "123.4567890"},
        {-0.00000001, 7, true, "0.0000000"},
        {359.99999999, 7, true, "360.0000000"},
        {0.1 + 0.2, 7, true, "0.3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // Starts at 99 so that the refused rows prove the output is set to zero and not left as it
        // was.
        Decimal settled = Decimal::FromInt64(99);
        EXPECT_EQ(Format::TrySettle(c.value, c.decimals, settled), c.ok);
        EXPECT_EQ(settled.ToString().toStdString(), c.text);
    }
}

TEST(Format, WrapAt360AndTruncate)
{
    // FromParts takes an integer and a number of decimal places, so this is 360.0000000; the next
    // value, 359.9999999, is the largest at seven places that is left alone.
    EXPECT_EQ(Format::WrapAt360(Decimal::FromParts(3600000000, 7)), Decimal());
    EXPECT_EQ(Format::WrapAt360(Decimal::FromParts(3599999999, 7)),
              Decimal::FromParts(3599999999, 7));
    EXPECT_EQ(Format::WrapAt360(Decimal::FromInt64(720)), Decimal::FromInt64(360)); // once only

    // The second argument is the number of units per degree, here five decimal places. Digits are
    // cut towards zero: -1.234569 is -123456.9 units, which becomes -123456 and not -123457.
    EXPECT_EQ(Format::Truncate(Decimal::FromParts(-1234569, 6), 100000), -1.23456);
    EXPECT_EQ(Format::Truncate(Decimal::FromParts(1999999, 6), 100000), 1.99999);
    const double zero = Format::Truncate(Decimal::FromParts(-49, 7), 100000);
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero)); // never "-0"
    EXPECT_EQ(Format::TruncatedUnits(Decimal::FromParts(-1234569, 6), 100000), -123456);
}

TEST(Format, SignPositionTexts)
{
    struct Case
    {
        double longitude;
        MotionState motion;
        const char *text;
    };
    // The longitude is settled to seven places before it is split, which decides the sign near a
    // boundary: 29.99999999 becomes 30 and reads as Taurus, while 29.99999994 becomes 29.9999999
    // and stays in Aries. NaN and 1e9 cannot be settled and read as 0. For -10 the division by 30
    // truncates to sign 0 and the degrees keep the minus; for -0.5 the degrees are 0, so the minus
    // is lost. A stationary body gets no letter.
    const Case cases[] = {
        {123.456789, MotionState::Direct, "03°Leo27'D"},
        {0, MotionState::Stationary, "00°Ari00'"},
        {359.99999999, MotionState::Direct, "00°Ari00'D"}, // settles to 360 and wraps
        {359.9999999, MotionState::Retrograde, "29°Pis59'R"},
        {29.99999999, MotionState::Retrograde, "00°Tau00'R"},
        {29.99999994, MotionState::Direct, "29°Ari59'D"},
        {-0.00000001, MotionState::Direct, "00°Ari00'D"}, // no "-0"
        {NaN, MotionState::Stationary, "00°Ari00'"},
        {1e9, MotionState::Direct, "00°Ari00'D"},
        {330.5, MotionState::Direct, "00°Pis30'D"},
        {-10, MotionState::Direct, "-10°Ari00'D"},
        {-0.5, MotionState::Direct, "00°Ari30'D"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_EQ(Format::SignPosition(c.longitude, c.motion, 7), QString::fromUtf8(c.text));
    }
}

TEST(Format, SignPositionParts)
{
    // 123.456789 is four whole signs (120°) plus 3.456789°. The fraction is 27.407 minutes, and
    // the rest 24.44 seconds; each part is cut, not rounded.
    const Format::SignParts parts = Format::SignPositionParts(123.456789, 7);
    EXPECT_EQ(parts.Abbreviation, QStringLiteral("Leo"));
    EXPECT_EQ(parts.SignIndex, 4);
    EXPECT_EQ(parts.Degrees, 3);
    EXPECT_EQ(parts.Minutes, 27);
    EXPECT_EQ(parts.Seconds, 24);
    // 36.0025° is 6°00'09" of Taurus exactly; double arithmetic would land on 08".
    const Format::SignParts exact = Format::SignPositionParts(36.0025, 7);
    EXPECT_EQ(exact.Abbreviation, QStringLiteral("Tau"));
    EXPECT_EQ(exact.Degrees, 6);
    EXPECT_EQ(exact.Minutes, 0);
    EXPECT_EQ(exact.Seconds, 9);
}

TEST(Format, LongitudesWithoutASignAreRefused)
{
    // One turn at most is taken off, so 720 becomes 360, which would be a thirteenth sign. On the
    // low side -30 is the first value to give sign -1, whereas anything between it and 0 still
    // truncates to Aries.
    for (double longitude : {720.0, 800.0, -30.0, -400.0}) {
        SCOPED_TRACE(longitude);
        EXPECT_THROW(Format::SignPosition(longitude, MotionState::Direct, 7),
                     Qv::Platform::ArgumentOutOfRangeError);
    }
}

TEST(SolarDisk, DeflectedBodies)
{
    for (int body : {2, 3, 4, 9, 15, 20, 40, 47, 999})
        EXPECT_TRUE(SolarDisk::IsDeflected(body)) << body;
    // The numbers that are never treated as deflected include the Sun (0) and the Moon (1). The
    // upper edge lies between 999, which is deflected although it is no known body, and 1000.
    for (int body : {0, 1, 10, 11, 12, 13, 14, 55, 1000, 1001, 1002, 1003, 1004})
        EXPECT_FALSE(SolarDisk::IsDeflected(body)) << body;
}

TEST(SolarDisk, ContainsAndIsClearOf)
{
    // At 1 AU the disk's radius is asin(0.00465241752803144) ≈ 0.26656°.
    EXPECT_TRUE(SolarDisk::Contains(100, 0, 100, 0, 1));
    EXPECT_TRUE(SolarDisk::Contains(100.26, 0, 100, 0, 1));
    EXPECT_FALSE(SolarDisk::Contains(100.27, 0, 100, 0, 1));
    // At 0.98 AU the radius grows to about 0.2720°, so the 0.27° that was outside at 1 AU is now
    // inside.
    EXPECT_TRUE(SolarDisk::Contains(100.27, 0, 100, 0, 0.98)); // closer Sun, larger disk
    EXPECT_FALSE(SolarDisk::Contains(280, 0, 100, 0, 1)); // opposite: sin small but d ≥ 90

    // One day: 1.02 + 0.2711 + 0.01 = 1.3011°.
    EXPECT_TRUE(SolarDisk::IsClearOf(101.31, 0, 100, 0, 1));
    EXPECT_FALSE(SolarDisk::IsClearOf(101.30, 0, 100, 0, 1));
    EXPECT_FALSE(SolarDisk::IsClearOf(101.30, 0, 100, 0, -1)); // the sign of the days is ignored
    // With no days to allow for, the reach is only 0.2711 + 0.01 = 0.2811°.
    EXPECT_TRUE(SolarDisk::IsClearOf(100.29, 0, 100, 0, 0));

    // The answer is the distance's, whatever the gap, the latitudes, the side of 0° or the
    // turn of the longitudes.
    for (double days : {0.0, 1.0, -1.0 / 24, 30.0}) {
        // The limit written out independently of IsClearOf; for an hour, for example, it is 0.0425
        // + 0.2811 = 0.3236°.
        const double reach = std::fabs(days) * 1.02 + 0.2711 + 0.01;
        for (double sunLon : {0.1, 100.0, 359.9, -20.0, 725.0}) {
            for (double sunLat : {0.0, -0.001, 29.0, 31.0, -89.0}) {
                // The gap covers more than a full turn each way, so bodies also meet the Sun
                // across 0° and after a whole revolution.
                for (double gap = -400; gap <= 400; gap += 0.37) {
                    for (double lat : {0.0, 1.5, -7.0, 30.0, -30.5, 45.0, 89.9}) {
                        const double lon = sunLon + gap;
                        const bool clear
                            = ZodiacMath::AngularDistance(lon, lat, sunLon, sunLat) > reach;
                        // ASSERT ends the test at the first mismatch; the loops try about 1.5
                        // million combinations, and a broken rule would otherwise flood the
                        // output.
                        ASSERT_EQ(SolarDisk::IsClearOf(lon, lat, sunLon, sunLat, days), clear)
                            << lon << ' ' << lat << ' ' << sunLon << ' ' << sunLat << ' ' << days;
                    }
                }
            }
        }
    }
}

TEST(EphemerisRange, DescribesOnlyMomentsOutsideALimitedEphemeris)
{
    struct Case
    {
        int body;
        double jd;
        const char *message; // nullptr: false
    };
    // Both limits are inclusive: 1967601.5 and 3419437.5 pass, and half a day beyond either fails.
    // Julian days begin at noon, so the .5 values are midnights. The message names the limit that
    // was crossed, not the moment asked for. Bodies 2 and 17 have no limit here, even at day 0 or
    // 1e7.
    const Case cases[] = {
        {15, 1967601.0, "Chiron's ephemeris begins on Jan 4, 675."},
        {15, 1967601.5, nullptr},
        {15, 2451545.0, nullptr},
        {15, 3419437.5, nullptr},
        {15, 3419438.0, "Chiron's ephemeris ends on Jan 1, 4650."},
        {16, 640648.0, "Pholus's ephemeris begins on Dec 8, 2960 BCE."},
        {16, 5e6, "Pholus's ephemeris ends on Jan 1, 7309."},
        {2, 0.0, nullptr},
        {17, 1e7, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.body << " " << c.jd);
        // Old text is put in first to prove that a false answer resets the message to null.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(EphemerisRange::TryDescribe(c.body, c.jd, message), c.message != nullptr);
        if (c.message)
            EXPECT_EQ(message, QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(message.isNull());
    }
}
