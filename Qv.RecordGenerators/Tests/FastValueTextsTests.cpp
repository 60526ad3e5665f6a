/*
 * Checks that the quick routes for writing numbers and sign positions give the same results as the
 * exact decimal route. Samples() supplies the values for both tests: random ones from a seeded
 * generator and ones placed close to rounding steps. The first test compares whole units wherever
 * the shortcut accepts a value, the second compares finished sign texts. Both also count how often
 * the shortcut accepted, so one that declined nearly everything would fail too.
 */
#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Factories/BaseRecordFactory.h>
#include <Qv.RecordGenerators/Factories/Internal/FastValueTexts.h>
#include <Qv.SwissEphemeris/Format.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <cmath>
#include <random>

using namespace Qv::RecordGenerators::Factories;
using Qv::SwissEphemeris::Format;
using Qv::SwissEphemeris::MotionState;

namespace {

// The exact path: settle to 7 decimals, wrap, cut to 5.
std::int64_t ExactUnits(double value, bool wrap)
{
    // With wrap, 359.999999996 settles to 360, wraps to 0 and gives 0 units; without it the result
    // is 36000000.
    Qv::Platform::Decimal settled;
    EXPECT_TRUE(Format::TrySettle(value, 7, settled));
    return Format::TruncatedUnits(wrap ? Format::WrapAt360(settled) : settled, 100000);
}

// Values spread over the magnitudes records hold, and values placed next to the carries the
// shortcuts must leave to the exact path.
std::vector<double> Samples()
{
    // The fixed seed repeats the same sequence on each run, so a failing value can be found again.
    std::mt19937_64 random(20240229);
    std::vector<double> values;
    for (double range : {1e-3, 1.0, 30.0, 360.0, 400.0, 1e4, 2e4}) {
        std::uniform_real_distribution<double> uniform(-range, range);
        for (int i = 0; i < 20000; ++i)
            values.push_back(uniform(random));
    }
    // Units are hundred-thousandths, so the range is -365 to 365 and passes a full turn on both
    // sides.
    std::uniform_int_distribution<std::int64_t> unit(-36'500'000, 36'500'000);
    // 5e-8 is half of the seventh decimal, where settling turns from down to up. The neighbours
    // fall just short of it or just past it, and odd and even i take opposite signs.
    for (double offset :
         {0.0, 5e-8, -5e-8, 4.9e-8, 5.1e-8, 4.99999e-8, 1e-12, -1e-12, 5e-3, 4e-6}) {
        for (int i = 0; i < 5000; ++i)
            values.push_back(double(unit(random)) / 1e5 + offset * (i % 2 ? 1 : -1) / 1e0);
    }
    // 1296000 arc seconds are 360 degrees, and both ends can be drawn.
    std::uniform_int_distribution<std::int32_t> arcSecond(0, 1'296'000);
    for (double offset : {0.0, 5e-8, 4.9e-8, 1e-10, 2.7e-7}) {
        for (int i = 0; i < 5000; ++i)
            values.push_back(double(arcSecond(random)) / 3600.0 + offset * (i % 2 ? 1 : -1));
    }
    for (double v : {359.999999996, 359.99999995, 359.9999999499, 360.0, 0.0, -0.0, 1.2345650,
                     1.2345649999, 29.99999999, 30.0, 59.999999951})
        values.push_back(v);
    return values;
}

} // namespace

TEST(FastValueTexts, AgreeWithExactSettling)
{
    int fast = 0;
    for (double value : Samples()) {
        for (bool wrap : {false, true}) {
            std::int64_t units = 0;
            // A declined value is not an error and is not compared; only an accepted one must
            // match.
            if (Qv::RecordGenerators::Factories::Internal::TryTruncatedUnits(value, wrap, units)) {
                ++fast;
                ASSERT_EQ(units, ExactUnits(value, wrap)) << std::setprecision(17) << value;
            }
        }
    }
    // Samples() gives 215011 values, tried with and without wrap: 430022 calls, of which more than
    // 200000 must be accepted.
    EXPECT_GT(fast, 200000); // the shortcut carries the common case
}

TEST(FastValueTexts, SignTextsAgreeWithTheFormat)
{
    int fast = 0;
    for (double value : Samples()) {
        // Folds the sample into 0 up to but excluding 360, so negative and large samples also test
        // an ordinary longitude.
        const double longitude = std::fmod(std::fabs(value), 360.0);
        for (double v : {value, longitude}) {
            std::int32_t seconds = 0;
            // This call only feeds the count below. The texts are compared whether or not the
            // shortcut accepted the value.
            fast += Qv::RecordGenerators::Factories::Internal::TryLongitudeArcSeconds(v, seconds)
                        ? 1
                        : 0;
            if (v <= -30 || v >= 720)
                continue; // no sign: the format refuses these
            QString text;
            BaseRecordFactory::AppendSignPosition(text, v, MotionState::Retrograde);
            ASSERT_EQ(text, Format::SignPosition(v, MotionState::Retrograde, 7))
                << std::setprecision(17) << v;
        }
    }
    EXPECT_GT(fast, 100000);
}
