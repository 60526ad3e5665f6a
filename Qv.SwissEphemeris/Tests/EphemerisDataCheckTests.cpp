#include "EphemerisTestSupport.h"

#include <Qv.SwissEphemeris/EphemerisDataCheck.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/EphemerisFileBlocks.h>
#include <Qv.SwissEphemeris/EphemerisLifetime.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qv::SwissEphemeris;

namespace {

// Creates an empty file, which is enough to count as present. ASSERT_TRUE can be used because the
// function returns void, and a failure leaves this helper but not the calling test.
void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(EphemerisDataCheck, CoreFilesCoverEverySixHundredYearBlock)
{
    // Three families of six files each make 18, a number the lifetime test relies on. List
    // equality includes the order, and missing files are reported in this same order.
    EXPECT_EQ(
        EphemerisDataCheck::CoreFiles(),
        (QStringList{"sepl_00.se1", "sepl_06.se1", "sepl_12.se1", "sepl_18.se1", "sepl_24.se1",
                     "sepl_30.se1", "semo_00.se1", "semo_06.se1", "semo_12.se1", "semo_18.se1",
                     "semo_24.se1", "semo_30.se1", "seas_00.se1", "seas_06.se1", "seas_12.se1",
                     "seas_18.se1", "seas_24.se1", "seas_30.se1"}));
}

TEST(EphemerisDataCheck, ListsAndDescribesMissingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString &name : EphemerisDataCheck::CoreFiles())
        Touch(QDir(dir.path()).filePath(name));
    const EphemerisDataCheck complete = EphemerisDataCheck::Of(dir.path());
    EXPECT_TRUE(complete.IsComplete());
    EXPECT_TRUE(complete.MissingCoreFiles().isEmpty());
    // A complete folder gives an empty description even though advice was passed in, so a caller
    // can test the text for emptiness.
    EXPECT_EQ(complete.Describe(QStringLiteral("Reinstall.")), QString());

    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("sepl_00.se1")));
    const EphemerisDataCheck one = EphemerisDataCheck::Of(dir.path());
    EXPECT_FALSE(one.IsComplete());
    EXPECT_EQ(one.Describe(QStringLiteral("Reinstalling the application restores them.")),
              QStringLiteral("These Swiss Ephemeris data files are missing from '") + dir.path()
                  + QStringLiteral("': sepl_00.se1. Positions for the years they cover are "
                                   "calculated from the built-in Moshier ephemeris instead, "
                                   "which is less precise. Reinstalling the application "
                                   "restores them."));
    EXPECT_EQ(one.ToString(), QStringLiteral("EphemerisDataCheck { Directory = ") + dir.path()
                                  + QStringLiteral(", MissingCoreFiles = [sepl_00.se1], "
                                                   "IsComplete = False }"));

    // A folder in place of a file does not count; the order is that of the core list.
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("seas_30.se1")));
    QDir(dir.path()).mkdir(QStringLiteral("seas_30.se1"));
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("semo_12.se1")));
    EXPECT_EQ(EphemerisDataCheck::Of(dir.path()).MissingCoreFiles(),
              (QStringList{"sepl_00.se1", "semo_12.se1", "seas_30.se1"}));

    // A folder that does not exist misses everything.
    EXPECT_EQ(EphemerisDataCheck::Of(dir.filePath(QStringLiteral("absent"))).MissingCoreFiles(),
              EphemerisDataCheck::CoreFiles());
}

TEST(EphemerisDataCheck, EqualityComparesTheFolderAndTheSameList)
{
    auto list = std::make_shared<const QStringList>(QStringList{"sepl_00.se1"});
    const EphemerisDataCheck a(QStringLiteral("/data"), list);
    EXPECT_EQ(a, EphemerisDataCheck(QStringLiteral("/data"), list));
    EXPECT_FALSE(a == EphemerisDataCheck(QStringLiteral("/Data"), list));
    // The lists are compared by identity, not by content: a copy holding the same names makes the
    // two checks unequal.
    EXPECT_FALSE(
        a
        == EphemerisDataCheck(QStringLiteral("/data"), std::make_shared<const QStringList>(*list)));
}

TEST(EphemerisLifetime, GivesTheFolderBesideTheProgramToTheLibrary)
{
    // The library prefers this environment variable to a path given by the program. A value left
    // in place would send it to a folder that does not exist, so Initialize has to clear it.
    qputenv("SE_EPHE_PATH", "/nonexistent");
    const EphemerisDataCheck check = EphemerisLifetime::Initialize();
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("SE_EPHE_PATH"));
    EXPECT_EQ(QDir::cleanPath(check.Directory()), QDir::cleanPath(Testing::EphemeridesFolder()));
    EXPECT_TRUE(check.IsComplete()) << check.Describe({}).toStdString();
    EXPECT_EQ(Ephemeris::DataPath(), check.Directory());
    EXPECT_NO_THROW(Ephemeris::EnsureThreadInitialized());

    QTemporaryDir base;
    // Given a base folder, Initialize looks in its Ephemerides subfolder and reports all the core
    // files missing instead of failing.
    const EphemerisDataCheck empty = EphemerisLifetime::Initialize(base.path());
    EXPECT_EQ(empty.Directory(), QDir(base.path()).filePath(QStringLiteral("Ephemerides")));
    EXPECT_EQ(empty.MissingCoreFiles().size(), 18);
    EXPECT_FALSE(QDir(empty.Directory()).exists()); // not created
    // The data path now points into a temporary folder that vanishes with this test. Later tests
    // need the staged files again.
    Testing::InitializeWithStagedFiles();
}

// Near the start of a data file's block of years the library answers after what the thread
// calculated before; elsewhere it does not. A fresh thread and one that came from a year earlier
// are compared at the same moment.
TEST(EphemerisFileBlocks, AnswersDependOnEarlierCalculationsOnlyAroundTheStartOfABlock)
{
    struct Case
    {
        const char *Name;
        double Year;
        bool Depends;
    };
    const Case cases[] = {
        {"mid-1800, in the overlap of two asteroid files", 1800.45, true},
        {"a year and a half after the start of a block", 1801.5, true},
        {"a decade into a block", 1810.5, false},
        {"mid-twentieth century", 1950.5, false},
        {"just before the start of a block", 2399.5, true},
        {"four years into a block", 2404.5, true},
        {"six years into a block", 2406.5, false},
        {"around 600 BC", -600.2, true},
    };
    constexpr double DaysPerYear = 365.25;
    constexpr double J2000 = 2451545.0;
    constexpr int Juno = 19;
    const auto ephemeris = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Turns a fractional year into a Julian day: 1810.5 gives 2451545 - 189.5 × 365.25 =
        // 2382330.125.
        const double t = J2000 + (c.Year - 2000.0) * DaysPerYear;
        EXPECT_EQ(EphemerisFileBlocks::DependsOnEarlierCalculations(t), c.Depends);
        // A moment that is already independent must come back exactly as it went in. For any
        // other, the result has to differ, and the day after it has to be independent.
        const double next = EphemerisFileBlocks::FirstIndependentMoment(t);
        EXPECT_EQ(next == t, !c.Depends);
        EXPECT_FALSE(EphemerisFileBlocks::DependsOnEarlierCalculations(next + 1));
    }
    // The premise, where the library has it to show: Juno in mid-1800 from the file of 1200 to
    // 1800, which the thread still has open, or from the file of 1800 on.
    const double mid1800 = J2000 - 199.55 * DaysPerYear;
    Testing::InitializeWithStagedFiles();
    // Both resets matter. The first gives the continuing run a known start, from which the
    // year-earlier position opens the older file; the second closes that file before the fresh
    // run. The same ephemeris object serves both runs, so the difference comes from the thread's
    // library state. It must exist but stay under 0.0001°.
    Ephemeris::ResetThread();
    ephemeris->GetBodyPos(Juno, mid1800 - DaysPerYear, Testing::NewYork());
    const double continuing = ephemeris->GetBodyPos(Juno, mid1800, Testing::NewYork()).Longitude();
    Ephemeris::ResetThread();
    const double fresh = ephemeris->GetBodyPos(Juno, mid1800, Testing::NewYork()).Longitude();
    EXPECT_NE(continuing, fresh);
    EXPECT_NEAR(continuing, fresh, 1e-4);
}
