/*
 * Checks the three ways of making default settings, built in, copied and read from storage, and
 * the state of a new workspace document. The cases are independent and touch only objects they
 * create.
 */
#include <Orvane.Core/DefaultSettingsModel.h>
#include <Orvane.Core/WorkspaceDocument.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using Orvane::Models::DefaultSettingsModel;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using namespace Qv::SwissEphemeris;

TEST(DefaultSettingsModel, NewSettingsHaveTheBuiltInDefaultsAndDailySteps)
{
    const DefaultSettingsModel settings;
    // The location is dereferenced on the next line, so a null one has to end the test here.
    ASSERT_NE(settings.Location(), nullptr);
    EXPECT_EQ(settings.Location()->Name(), QStringLiteral("New York, NY"));
    EXPECT_EQ(settings.ZodiacSystem(), ZodiacSystem::Tropical);
    EXPECT_EQ(settings.StartDateTime(), DateTime(2000, 1, 1));
    EXPECT_EQ(settings.EndDateTime(), DateTime(2030, 1, 1));
    EXPECT_EQ(settings.StartTime(), TimeSpan(0));
    EXPECT_EQ(settings.Interval(), 1);
    EXPECT_EQ(settings.TimeUnit(), TimeUnit::Days);
}

TEST(DefaultSettingsModel, ACopyCarriesEveryValueWithItsOwnLocation)
{
    DefaultSettingsModel original;
    original.SetReferencePlane(ReferencePlane::Equatorial);
    // Six hours in ticks, so 06:00. Start time, interval and unit all differ from the initial 0, 1
    // and Days, so a value left out of the copy would show.
    original.SetStartTime(TimeSpan(6 * DateTime::TicksPerHour));
    original.SetInterval(15);
    original.SetTimeUnit(TimeUnit::Minutes);
    const DefaultSettingsModel copy(original);
    // Compares the pointers, not the places: the copy must own a separate location, so that
    // editing one leaves the other alone.
    EXPECT_NE(copy.Location(), original.Location());
    EXPECT_EQ(copy.Location()->Name(), original.Location()->Name());
    EXPECT_EQ(copy.ReferencePlane(), ReferencePlane::Equatorial);
    EXPECT_EQ(copy.StartTime(), TimeSpan(6 * DateTime::TicksPerHour));
    EXPECT_EQ(copy.Interval(), 15);
    EXPECT_EQ(copy.TimeUnit(), TimeUnit::Minutes);
}

TEST(DefaultSettingsModel, TheReadersConstructorTakesNoBuiltInDefault)
{
    // A null location and an empty start date must come back as given, with no built-in value put
    // in their place.
    const DefaultSettingsModel read(nullptr, ZodiacSystem::Sidereal, CoordinateOrigin::Heliocentric,
                                    ReferencePlane::Ecliptic, DateTime(), DateTime(1990, 5, 1));
    EXPECT_EQ(read.Location(), nullptr);
    EXPECT_EQ(read.ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_EQ(read.CoordinateOrigin(), CoordinateOrigin::Heliocentric);
    EXPECT_EQ(read.StartDateTime(), DateTime());
    EXPECT_EQ(read.EndDateTime(), DateTime(1990, 5, 1));
    // The constructor takes no time stepping, so these values come from the field initialisers.
    EXPECT_EQ(read.Interval(), 1);
    EXPECT_EQ(read.TimeUnit(), TimeUnit::Days);
}

TEST(WorkspaceDocument, ANewDocumentIsTheCurrentVersionWithNothingInIt)
{
    const Orvane::Models::WorkspaceDocument document;
    EXPECT_EQ(document.SchemaVersion(), 2);
    ASSERT_NE(document.Workspace(), nullptr);
    EXPECT_EQ(document.DefaultSettings(), nullptr);
    // The pointer is tested first, so a missing list fails the check without being dereferenced.
    EXPECT_TRUE(document.Studies() && document.Studies()->empty());
    EXPECT_TRUE(document.StudyLayouts() && document.StudyLayouts()->IsEmpty());
}
