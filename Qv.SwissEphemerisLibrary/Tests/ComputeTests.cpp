/*
 * Tests the binding in two ways: against a fake table that records what it receives, and against
 * the linked ephemeris library with known dates and angles. The fakes share one global record,
 * which a test resets before it installs its table through a ScopedNativeApi. Tests without a
 * scope call the real library and check its results, error texts and the cut to the buffer's
 * capacity.
 */
#include <Qv.SwissEphemerisLibrary/Compute.h>
#include <Qv.SwissEphemerisLibrary/NativeApi.h>

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <string>

using Qv::SwissEphemerisLibrary::Compute;
using Qv::SwissEphemerisLibrary::LinkedNativeApi;
using Qv::SwissEphemerisLibrary::NativeApi;
using Qv::SwissEphemerisLibrary::ScopedNativeApi;

namespace {

// What the fake entry points saw and what they write back.
struct FakeLibrary
{
    std::string pathSeen;
    std::string errorSeen;
    std::string errorToWrite;
    bool writeError = false;
    double argsSeen[6]{};
};
// Global because the fakes must convert to plain function pointers, which rules out lambda
// captures.
FakeLibrary s_Fake;

// Records the incoming text before overwriting it, so a test can check both directions of the
// buffer.
void WriteError(char *serr)
{
    s_Fake.errorSeen = serr;
    if (s_Fake.writeError)
        std::strcpy(serr, s_Fake.errorToWrite.c_str());
}

NativeApi MakeFake()
{
    // Starting from the linked table keeps the entries not replaced below pointing at the real
    // functions.
    NativeApi api = LinkedNativeApi();
    api.set_ephe_path = [](const char *path) {
        s_Fake.pathSeen = path;
    };
    api.calc_ut = [](double tjd, std::int32_t ipl, std::int32_t iflag, double *xx, char *serr) {
        s_Fake.argsSeen[0] = tjd;
        s_Fake.argsSeen[1] = ipl;
        s_Fake.argsSeen[2] = iflag;
        // Each slot gets a distinct value, 0.5 up to 5.5, so a shifted or short copy would show.
        for (int i = 0; i < 6; ++i)
            xx[i] = i + 0.5;
        WriteError(serr);
        // A negative result lets the test see that the binding returns it as it is.
        return std::int32_t(-1);
    };
    return api;
}

} // namespace

TEST(Compute, PassesArgumentsAndBuffersThroughTheTable)
{
    s_Fake = {};
    s_Fake.writeError = true;
    s_Fake.errorToWrite = "failure text";
    const NativeApi fake = MakeFake();
    // Declared after the table it points to, so it is destroyed first and the table stays valid
    // throughout.
    ScopedNativeApi scope(fake);

    Compute::swe_set_ephe_path(QStringLiteral("/data/Éphémérides"));
    EXPECT_EQ(s_Fake.pathSeen, "/data/Éphémérides");

    std::array<double, 6> xx{};
    std::string serr = "left by an earlier call";
    EXPECT_EQ(Compute::swe_calc_ut_ptr(2451545.0, 4, 0x102, xx, serr), -1);
    EXPECT_EQ(s_Fake.argsSeen[0], 2451545.0);
    EXPECT_EQ(s_Fake.argsSeen[1], 4);
    EXPECT_EQ(s_Fake.argsSeen[2], 0x102);
    EXPECT_EQ(xx[5], 5.5);
    // The caller's text goes in unchanged: the binding never clears it.
    EXPECT_EQ(s_Fake.errorSeen, "left by an earlier call");
    EXPECT_EQ(serr, "failure text");
}

TEST(Compute, KeepsTheCallersTextWhenTheLibraryWritesNone)
{
    // The reset also puts writeError back to false, so the fake leaves the buffer untouched.
    s_Fake = {};
    const NativeApi fake = MakeFake();
    ScopedNativeApi scope(fake);
    std::array<double, 6> xx{};
    std::string serr = "still here";
    Compute::swe_calc_ut_ptr(0, 0, 0, xx, serr);
    EXPECT_EQ(serr, "still here");
}

TEST(Compute, RestoresTheLinkedTableAfterAFake)
{
    {
        const NativeApi fake = MakeFake();
        ScopedNativeApi scope(fake);
    }
    std::array<double, 2> pair{};
    std::string serr;
    EXPECT_EQ(Compute::swe_utc_to_jd(1950, 1, 1, 12, 0, 0, 1, pair, serr), 0);
    // Julian days begin at noon, so 12:00 on 1 January 1950 is a whole number.
    EXPECT_EQ(pair[1], 2433283.0);
}

TEST(Compute, DateConversionReportsTheLibrarysText)
{
    std::array<double, 2> pair{};
    std::string serr;
    // 30 February does not exist, so the library answers with a negative result and a text.
    EXPECT_LT(Compute::swe_utc_to_jd(2024, 2, 30, 0, 0, 0, 1, pair, serr), 0);
    EXPECT_EQ(serr, "invalid date: year = 2024, month = 2, day = 30");
}

TEST(Compute, AnOverlongLibraryTextIsCutToTheBuffersCapacity)
{
    // The library prints these seconds in full, far past its 256-character buffer.
    std::array<double, 2> pair{};
    std::string serr;
    EXPECT_LT(Compute::swe_utc_to_jd(2024, 1, 1, 0, 0, 1e300, 1, pair, serr), 0);
    // 1e300 prints as 301 digits, so the text exceeds the capacity and exactly 255 characters
    // remain.
    EXPECT_EQ(serr.size(), std::size_t(Compute::ErrorTextCapacity - 1));
    EXPECT_THAT(serr, ::testing::StartsWith("invalid time: 0:0:1000000000"));
}

TEST(Compute, CivilConversionsRoundTrip)
{
    std::int32_t y = 0, m = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    // The day number is the one the forward conversion gives for noon on 1 January 1950.
    Compute::swe_jdut1_to_utc(2433283.0, 1, y, m, d, h, mi, s);
    EXPECT_EQ((std::array<int, 5>{y, m, d, h, mi}), (std::array<int, 5>{1950, 1, 1, 12, 0}));
    EXPECT_NEAR(s, 0, 1e-6);

    // With an offset of 5.5 hours, 03:00 goes back to 21:30 the day before, which also crosses the
    // month and the year. The seconds stay as they are.
    Compute::swe_utc_time_zone(1950, 1, 1, 3, 0, 9.5, 5.5, y, m, d, h, mi, s);
    EXPECT_EQ((std::array<int, 5>{y, m, d, h, mi}), (std::array<int, 5>{1949, 12, 31, 21, 30}));
    EXPECT_NEAR(s, 9.5, 1e-9);
}

TEST(Compute, HousesGiveTheAnglesAndTheirSpeeds)
{
    std::array<double, 14> cusps{}, cuspSpeeds{};
    std::array<double, 10> angles{}, angleSpeeds{};
    std::string serr;
    const auto result = Compute::swe_houses_ex2_ptr(2451545.0, 0, 40.71278, -74.00597, 'A', cusps,
                                                    angles, cuspSpeeds, angleSpeeds, serr);
    EXPECT_GE(result, 0) << serr;
    // Entry 0 is the Ascendant and entry 1 the Midheaven, in the angles and the speeds alike.
    EXPECT_GT(angles[0], 0.0);
    EXPECT_LT(angles[0], 360.0);
    // The Ascendant and Midheaven turn through several hundred degrees a day.
    EXPECT_GT(angleSpeeds[0], 300.0);
    EXPECT_GT(angleSpeeds[1], 300.0);
}
