#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>
#include <Qv.AppShell.Models/WorkspaceDocument.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>
#include <Qv.TestSupport/FixedTimeZoneLookup.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::AppShell::Models;
using Qv::Library::DataGridLayout;
using Qv::Platform::DateTime;
using namespace Qv::SwissEphemeris;

namespace {

class Settings final : public DefaultSettingsModelBase
{
public:
    Settings() = default;
    Settings(const Settings &other) = default;
};

struct Study
{ };

class Document final : public WorkspaceDocument<Settings, Study>
{ };

} // namespace

TEST(DefaultSettingsModelBase, BuiltInDefaultsAreNewYorkTropicalGeocentricEclipticFrom2000To2030)
{
    const Settings settings;
    ASSERT_TRUE(settings.Location());
    EXPECT_EQ(settings.Location()->Name(), QStringLiteral("New York, NY"));
    EXPECT_DOUBLE_EQ(settings.Location()->Latitude(), 40.71278);
    EXPECT_DOUBLE_EQ(settings.Location()->Longitude(), -74.00597);
    EXPECT_DOUBLE_EQ(settings.Location()->Height(), 33.0);
    EXPECT_EQ(settings.Location()->TimeZoneId(), QStringLiteral("America/New_York"));
    EXPECT_EQ(settings.ZodiacSystem(), ZodiacSystem::Tropical);
    EXPECT_EQ(settings.CoordinateOrigin(), CoordinateOrigin::Geocentric);
    EXPECT_EQ(settings.ReferencePlane(), ReferencePlane::Ecliptic);
    EXPECT_EQ(settings.StartDateTime(), DateTime(2000, 1, 1));
    EXPECT_EQ(settings.EndDateTime(), DateTime(2030, 1, 1));
    EXPECT_NE(Settings().Location(), settings.Location()) << "each default has its own location";
}

TEST(DefaultSettingsModelBase, ACopyHasItsOwnEqualLocation)
{
    Settings original;
    original.SetZodiacSystem(ZodiacSystem::Sidereal);
    original.SetEndDateTime(DateTime(2040, 6, 1));
    const Settings copy(original);
    ASSERT_TRUE(copy.Location());
    EXPECT_NE(copy.Location(), original.Location());
    EXPECT_EQ(copy.Location()->Name(), original.Location()->Name());
    EXPECT_EQ(copy.ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_EQ(copy.EndDateTime(), DateTime(2040, 6, 1));

    original.SetLocation(nullptr);
    EXPECT_FALSE(Settings(original).Location());
}

// Building the first workspace must not read the zone boundaries: the built-in location is
// looked up when it is first read, once per model.
TEST(DefaultSettingsModelBase, TheBuiltInLocationIsLookedUpWhenFirstRead)
{
    auto lookup = std::make_shared<Qv::TestSupport::FixedTimeZoneLookup>();
    const auto previous = Qv::Platform::DefaultTimeZoneLookup();
    Qv::Platform::SetDefaultTimeZoneLookup(lookup);

    Settings original;
    Settings copy(original);
    Settings assigned;
    assigned = original;
    EXPECT_EQ(lookup->Calls, 0);
    ASSERT_TRUE(copy.Location());
    EXPECT_EQ(copy.Location()->TimeZoneId(), QStringLiteral("Test/Zone"));
    EXPECT_EQ(lookup->Calls, 1);
    ASSERT_TRUE(original.Location());
    ASSERT_TRUE(assigned.Location());
    EXPECT_EQ(lookup->Calls, 3);
    EXPECT_NE(original.Location(), copy.Location());

    Settings chosen;
    chosen.SetLocation(nullptr);
    EXPECT_FALSE(chosen.Location()) << "a location set replaces the built-in one";
    EXPECT_EQ(lookup->Calls, 3);
    Qv::Platform::SetDefaultTimeZoneLookup(previous);
}

TEST(WorkspaceDocument, StartsAsVersionTwoWithAnUnnamedWorkspaceAndNothingElse)
{
    const Document document;
    EXPECT_EQ(document.SchemaVersion(), 2);
    ASSERT_TRUE(document.Workspace());
    EXPECT_EQ(document.Workspace()->Name(), QString());
    EXPECT_FALSE(document.DefaultSettings());
    ASSERT_TRUE(document.Studies().has_value());
    EXPECT_TRUE(document.Studies()->empty());
    ASSERT_TRUE(document.StudyLayouts().has_value());
    EXPECT_TRUE(document.StudyLayouts()->IsEmpty());
}

TEST(StudyLayoutMap, ALaterEntryForAnIdReplacesTheEarlierWhereItStands)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    auto a = std::make_shared<DataGridLayout>();
    auto b = std::make_shared<DataGridLayout>();
    auto c = std::make_shared<DataGridLayout>();
    StudyLayoutMap map;
    map.Set(first, a);
    map.Set(second, b);
    map.Set(first, c);
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.begin()->first, first);
    EXPECT_EQ(map.Find(first), c);
    EXPECT_EQ(map.Find(second), b);
    EXPECT_EQ(map.Find(QUuid::createUuid()), nullptr);
}
