#include "FakeEphemeris.h"

#include <Qv.SwissEphemeris/EventTimeMath.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ZodiacMath.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::SwissEphemeris;
using Qv::SwissEphemeris::Testing::FakeEphemeris;

namespace {

const Location Nowhere(QStringLiteral("Nowhere"), QStringLiteral("UTC"), 0, 0, 0);
constexpr double T0 = 2440000.5; // the moment of zero speed
constexpr double Second = 1.0 / 86400; // in days

// A body turning at T0 with an acceleration of `a` degrees per day², around 100°.
FakeEphemeris Turning(double a, CoordinateOrigin origin = CoordinateOrigin::Geocentric)
{
    return FakeEphemeris(
        [a](double t) { return ZodiacMath::Norm360(100 + a / 2 * (t - T0) * (t - T0)); }, origin);
}

} // namespace

TEST(EventTimeMath, RateHalfInterval)
{
    FakeEphemeris geo = Turning(1);
    FakeEphemeris topo = Turning(1, CoordinateOrigin::Topocentric);
    EXPECT_EQ(EventTimeMath::RateHalfIntervalFor(geo, 11), 0.0001);
    EXPECT_EQ(EventTimeMath::RateHalfIntervalFor(topo, 13), 0.0001);
    EXPECT_EQ(EventTimeMath::RateHalfIntervalFor(topo, 4), 0.001);
    EXPECT_EQ(EventTimeMath::RateHalfIntervalFor(geo, 4), 0.00390625);
}

TEST(EventTimeMath, ClearSpeedsAreClassifiedWithoutSampling)
{
    FakeEphemeris eph = Turning(1);
    double rate = 0;
    EXPECT_EQ(EventTimeMath::ClassifyMotion(eph, 5, T0, 100, 6e-5, Nowhere, rate),
              MotionState::Direct);
    EXPECT_EQ(rate, 6e-5);
    EXPECT_EQ(EventTimeMath::ClassifyMotion(eph, 5, T0, 100, -0.3, Nowhere, rate),
              MotionState::Retrograde);
    EXPECT_EQ(rate, -0.3);
    EXPECT_TRUE(eph.Requested.empty());
}

TEST(EventTimeMath, ClassifiesTheMomentAgainstTheStation)
{
    struct Case
    {
        int body;
        double offsetSeconds; // moment relative to the zero of speed
        double acceleration;
        MotionState expected;
    };
    const Case cases[] = {
        {5, 0.3, 1, MotionState::Stationary},
        {5, -0.5, 1, MotionState::Stationary},
        {5, 0.65, 1, MotionState::Direct}, // beyond 0.6 s after a minimum: direct
        {5, -0.65, 1, MotionState::Retrograde}, // before it: still retrograde
        {4, 0.65, 1, MotionState::Stationary}, // Mars is given 0.7 s
        {4, 0.75, 1, MotionState::Direct},
        {5, 0.65, -1, MotionState::Retrograde}, // after a maximum: retrograde
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.body << " " << c.offsetSeconds);
        FakeEphemeris eph = Turning(c.acceleration);
        const double t = T0 + c.offsetSeconds * Second;
        double rate = 0;
        const double lon = eph.GetBodyPos(c.body, t, Nowhere).Longitude();
        EXPECT_EQ(EventTimeMath::ClassifyMotion(eph, c.body, t, lon, 0.0, Nowhere, rate),
                  c.expected);
        EXPECT_NEAR(rate, c.acceleration * c.offsetSeconds * Second, 1e-9);
        ASSERT_EQ(eph.Requested.size(), 2u);
        EXPECT_EQ(eph.Requested[0], t - 0.00390625);
        EXPECT_EQ(eph.Requested[1], t + 0.00390625);
    }
}

TEST(EventTimeMath, CentralDifferenceCrossesZeroDegrees)
{
    // Moving slowly forward through 0°: the samples straddle 359.99… and 0.00….
    FakeEphemeris eph([](double t) { return ZodiacMath::Norm360(0.01 * (t - T0)); });
    double rate = 0;
    EXPECT_EQ(EventTimeMath::ClassifyMotion(eph, 9, T0, 0.0, 0.0, Nowhere, rate),
              MotionState::Direct);
    EXPECT_NEAR(rate, 0.01, 1e-9);
}
