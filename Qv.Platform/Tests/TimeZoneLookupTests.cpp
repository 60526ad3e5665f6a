#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TimeZones/Internal/ZoneBoundaryData.h>
#include <Qv.Platform/TimeZones/TimeZoneLookup.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using Qv::Platform::TimeZoneLookup;
using ::testing::HasSubstr;

namespace {

// The shared lookup's log, so that tests can read what it warned about.
Qv::TestSupport::CapturingLogger &LookupLog()
{
    static Qv::TestSupport::CapturingLogger log(QStringLiteral("Qv.Platform.TimeZoneLookup"));
    return log;
}

// One loaded lookup for all tests: reading the data takes a noticeable fraction of a second.
const TimeZoneLookup &Lookup()
{
    static const TimeZoneLookup lookup({}, LookupLog().Logger);
    return lookup;
}

// Every captured entry as "<level> <message>" lines.
std::string LogText(const Qv::TestSupport::CapturingLogSink &sink)
{
    std::string text;
    for (const auto &entry : sink.Entries()) {
        text += entry.Level == Qv::Platform::LogLevel::Warning ? "warning " : "other ";
        text += entry.Message.toStdString() + '\n';
    }
    return text;
}

struct Place
{
    double latitude;
    double longitude;
    const char *zone;
};

void ExpectZones(const TimeZoneLookup &lookup, std::initializer_list<Place> places)
{
    for (const Place &place : places) {
        SCOPED_TRACE(testing::Message() << place.latitude << ", " << place.longitude);
        EXPECT_EQ(lookup.TimeZoneIdAt(place.latitude, place.longitude).toStdString(), place.zone);
    }
}

} // namespace

TEST(TimeZoneLookupTest, DataLoadsFromBesideTheProgram)
{
    EXPECT_TRUE(Lookup().Load());
}

// The tz database names a principal place of each zone; each must give exactly that zone.
TEST(TimeZoneLookupTest, EveryPrincipalPlaceOfTheSystemZoneTableGivesItsZone)
{
    QFile file(QStringLiteral("/usr/share/zoneinfo/zone1970.tab"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this system has no zone1970.tab";
    static const QRegularExpression iso6709(
        QStringLiteral("^([+-])(\\d{2})(\\d{2})(\\d{2})?([+-])(\\d{3})(\\d{2})(\\d{2})?$"));
    int places = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_GE(fields.size(), 3) << line.toStdString();
        const auto m = iso6709.match(fields[1]);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        const auto angle = [&m](int sign, int first) {
            const double value = m.captured(first).toDouble()
                                 + m.captured(first + 1).toDouble() / 60
                                 + m.captured(first + 2).toDouble() / 3600;
            return m.captured(sign) == QLatin1String("-") ? -value : value;
        };
        const double latitude = angle(1, 2);
        const double longitude = angle(5, 6);
        EXPECT_EQ(Lookup().TimeZoneIdAt(latitude, longitude), fields[2])
            << fields[1].toStdString() << " " << latitude << ", " << longitude;
        ++places;
    }
    EXPECT_GT(places, 300);
}

TEST(TimeZoneLookupTest, KnownCitiesOnEveryContinent)
{
    ExpectZones(Lookup(), {
                              {40.71278, -74.00597, "America/New_York"},
                              {34.05, -118.24, "America/Los_Angeles"},
                              {19.43, -99.13, "America/Mexico_City"},
                              {-34.60, -58.38, "America/Argentina/Buenos_Aires"},
                              {-23.55, -46.63, "America/Sao_Paulo"},
                              {51.5074, -0.1278, "Europe/London"},
                              {52.52, 13.40, "Europe/Berlin"},
                              {-1.29, 36.82, "Africa/Nairobi"},
                              {6.45, 3.39, "Africa/Lagos"},
                              {30.04, 31.24, "Africa/Cairo"},
                              {28.61, 77.21, "Asia/Kolkata"},
                              {35.68, 139.69, "Asia/Tokyo"},
                              {-33.87, 151.21, "Australia/Sydney"},
                              {-36.85, 174.76, "Pacific/Auckland"},
                              {-77.85, 166.67, "Antarctica/McMurdo"},
                          });
}

// Zones that share their clocks since 1970 stay apart: an ephemeris needs the older history.
TEST(TimeZoneLookupTest, ZonesAlikeSince1970StayApart)
{
    ExpectZones(Lookup(), {
                              {12.8, 45.03, "Asia/Aden"},
                              {24.71, 46.68, "Asia/Riyadh"},
                              {43.8, 87.6, "Asia/Urumqi"},
                          });
}

TEST(TimeZoneLookupTest, DateLineAndPoles)
{
    ExpectZones(Lookup(), {
                              {66.0, 179.99, "Asia/Anadyr"},
                              {71.2, -179.5, "Asia/Anadyr"}, // Wrangel Island, east of the meridian
                              {-16.8, 179.99, "Pacific/Fiji"},
                              {-16.75, -179.97, "Pacific/Fiji"},
                              {0, 179.9, "Etc/GMT-12"},
                              {0, -179.9, "Etc/GMT+12"},
                              {0, 180, "Etc/GMT+12"},
                              {0, -180, "Etc/GMT+12"},
                              {90, 10, "Etc/GMT-1"},
                              {90, -100, "Etc/GMT+7"},
                              {-90, 0, "Antarctica/McMurdo"},
                              {-90, -45, "Antarctica/McMurdo"},
                          });
}

// Open sea falls into 15° bands; a band edge belongs to the eastern zone.
TEST(TimeZoneLookupTest, OpenSeaGivesTheNauticalZoneOfTheLongitude)
{
    ExpectZones(Lookup(), {
                              {0, -30, "Etc/GMT+2"},
                              {0, 7.5, "Etc/GMT-1"},
                              {0, -7.5, "Etc/GMT"},
                              {-50, 100, "Etc/GMT-7"},
                              {30, -172.5, "Etc/GMT+11"},
                              {-30, 172.5, "Etc/GMT-12"},
                          });
}

TEST(TimeZoneLookupTest, BadCoordinatesAreRepairedAndLogged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double latitude;
        double longitude;
        const char *zone;
        const char *warning;
    } cases[] = {
        {nan, -74.0, "Etc/GMT", "not finite"},
        {40.7, nan, "Etc/GMT", "not finite"},
        {inf, 0, "Etc/GMT", "not finite"},
        {40.7, -inf, "Etc/GMT", "not finite"},
        {95, 10, "Etc/GMT-1", "Latitude 95 lies outside -90 to 90; clamped to 90"},
        {-1000, 0, "Antarctica/McMurdo", "clamped to -90"},
        {40.71278, 360 - 74.00597, "America/New_York", "wrapped to -74.0059"},
        {40.71278, -74.00597 - 720, "America/New_York", "wrapped to -74.0059"},
        {51.5074, 1e300, nullptr, "Longitude 1e+300 lies outside -180 to 180"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude);
        LookupLog().Sink->Clear();
        const QString zone = Lookup().TimeZoneIdAt(c.latitude, c.longitude);
        if (c.zone) {
            EXPECT_EQ(zone.toStdString(), c.zone);
        }
        EXPECT_TRUE(QTimeZone(zone.toUtf8()).isValid()) << zone.toStdString();
        const std::string text = LogText(*LookupLog().Sink);
        EXPECT_THAT(text, HasSubstr("warning"));
        EXPECT_THAT(text, HasSubstr(c.warning));
    }
}

TEST(TimeZoneLookupTest, EveryAnswerIsKnownToQTimeZone)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> lat(-90, 90);
    std::uniform_real_distribution<double> lon(-180, 180);
    QSet<QString> seen;
    for (int i = 0; i < 20000; ++i)
        seen.insert(Lookup().TimeZoneIdAt(lat(random), lon(random)));
    for (int degrees = -180; degrees <= 180; ++degrees)
        seen.insert(TimeZoneLookup::NauticalZoneId(degrees));
    EXPECT_GT(seen.size(), 150);
    for (const QString &zone : seen)
        EXPECT_TRUE(QTimeZone(zone.toUtf8()).isValid()) << zone.toStdString();
}

// A missing or damaged file must not stop the program: every place gets its nautical zone.
TEST(TimeZoneLookupTest, UnreadableDataFallsBackToNauticalZones)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile real(TimeZoneLookup::DefaultDataFilePath());
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    const struct
    {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"truncated", bytes.left(bytes.size() / 2)},
        {"garbage", QByteArray(4096, 'x')},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        Qv::TestSupport::CapturingLogger log;
        const TimeZoneLookup lookup(path, log.Logger);
        EXPECT_FALSE(lookup.Load());
        EXPECT_EQ(lookup.FindTimeZoneId(40.71278, -74.00597), std::nullopt);
        EXPECT_EQ(lookup.TimeZoneIdAt(40.71278, -74.00597), QStringLiteral("Etc/GMT+5"));
        EXPECT_THAT(LogText(*log.Sink), HasSubstr("could not be read"));
    }
    const TimeZoneLookup missing(dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(missing.FindTimeZoneId(35.68, 139.69), std::nullopt);
    EXPECT_EQ(missing.TimeZoneIdAt(35.68, 139.69), QStringLiteral("Etc/GMT-9"));
}

// Crafted boundary files in the stored form (see scripts/timezones/generate).
class BoundaryFile
{
public:
    explicit BoundaryFile(std::initializer_list<const char *> zones)
    {
        m_Bytes = "QVTZ";
        Varint(1);
        Text("crafted");
        Varint(zones.size());
        for (const char *zone : zones)
            Text(zone);
    }
    void Varint(std::uint64_t value)
    {
        for (; value >= 0x80; value >>= 7)
            m_Bytes += char((value & 0x7f) | 0x80);
        m_Bytes += char(value);
    }
    void Signed(std::int64_t value)
    {
        Varint(value < 0 ? (std::uint64_t(-(value + 1)) << 1) | 1 : std::uint64_t(value) << 1);
    }
    // A root split whose north-east quadrant the caller writes next; the other three are sea.
    void RootSplitWithNorthEastNext() { Varint(2); }
    void SeaInTheOtherQuadrants()
    {
        for (int q = 1; q < 4; ++q)
            Varint(0);
    }
    // A border cell with one piece of the given zone and one chain through the vertices
    // (micro-degrees: longitude, latitude).
    void BorderCell(std::uint64_t zone, const std::vector<std::pair<std::int64_t, std::int64_t>> &v)
    {
        Varint(3);
        Varint(1);
        Varint(zone);
        Varint(1); // one set holding piece 0
        Varint(1);
        Varint(0);
        Varint(1); // one chain of set 0
        Varint(0);
        Varint(v.size());
        Signed(v[0].first);
        Signed(v[0].second);
        std::int64_t dx = 0;
        std::int64_t dy = 0;
        for (std::size_t i = 1; i < v.size(); ++i) {
            const std::int64_t nx = v[i].first - v[i - 1].first;
            const std::int64_t ny = v[i].second - v[i - 1].second;
            Signed(nx - dx);
            Signed(ny - dy);
            dx = nx;
            dy = ny;
        }
    }
    QString Save(const QTemporaryDir &dir, const char *name) const
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // qCompress puts the length before the zlib stream.
        file.write(qCompress(m_Bytes).mid(4));
        return path;
    }

private:
    void Text(const char *text)
    {
        Varint(std::strlen(text));
        m_Bytes += text;
    }
    QByteArray m_Bytes;
};

TEST(TimeZoneLookupTest, AZoneThisSystemDoesNotKnowIsNoAnswer)
{
    QTemporaryDir dir;
    BoundaryFile crafted({"Mars/Olympus_Mons"});
    crafted.Varint(2);
    crafted.Varint(0); // north-east: sea
    crafted.Varint(1); // north-west: the unknown zone
    crafted.Varint(1);
    crafted.Varint(0);
    crafted.Varint(0);
    crafted.Varint(0);
    Qv::TestSupport::CapturingLogger log;
    const TimeZoneLookup lookup(crafted.Save(dir, "unknown.qvtz"), log.Logger);
    ASSERT_TRUE(lookup.Load());
    EXPECT_EQ(lookup.FindTimeZoneId(40.71278, -74.00597), std::nullopt);
    EXPECT_EQ(lookup.TimeZoneIdAt(40.71278, -74.00597), QStringLiteral("Etc/GMT+5"));
    // Open sea is a real answer.
    EXPECT_EQ(lookup.FindTimeZoneId(40, 20), QStringLiteral("Etc/GMT-1"));
    EXPECT_THAT(LogText(*log.Sink), HasSubstr("Time zone Mars/Olympus_Mons is unknown"));
}

TEST(TimeZoneLookupTest, CraftedFilesAreRefusedAsUnreadable)
{
    QTemporaryDir dir;
    const std::vector<std::pair<std::int64_t, std::int64_t>> square = {{1000000, 1000000},
                                                                       {100000000, 1000000},
                                                                       {100000000, 80000000},
                                                                       {1000000, 80000000},
                                                                       {1000000, 1000000}};
    // No zones, and a border piece naming zone 5.
    BoundaryFile noZones({});
    noZones.RootSplitWithNorthEastNext();
    noZones.BorderCell(5, square);
    noZones.SeaInTheOtherQuadrants();
    // One chain of the most vertices a cell may hold, each edge across the whole cell, would ask
    // for half a gigabyte of slab lists: from a file of a few kilobytes that inflates far beyond
    // what real data does, and from one of a few hundred kilobytes that does not.
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int64_t> step(1, 1000);
    std::vector<std::pair<std::int64_t, std::int64_t>> regular;
    std::vector<std::pair<std::int64_t, std::int64_t>> irregular{{1000000, 1000000}};
    for (std::int64_t i = 0; i < 65536; ++i) {
        regular.emplace_back(1000000 + i, i % 2 ? 80000000 : 1000000);
        if (i > 0)
            irregular.emplace_back(irregular.back().first + step(random),
                                   i % 2 ? 80000000 : 1000000);
    }
    BoundaryFile compressible({"Europe/Zurich"});
    compressible.RootSplitWithNorthEastNext();
    compressible.BorderCell(0, regular);
    compressible.SeaInTheOtherQuadrants();
    BoundaryFile incompressible({"Europe/Zurich"});
    incompressible.RootSplitWithNorthEastNext();
    incompressible.BorderCell(0, irregular);
    incompressible.SeaInTheOtherQuadrants();

    for (const auto &[name, file] :
         {std::pair("no zones", &noZones), std::pair("compressible", &compressible),
          std::pair("incompressible", &incompressible)}) {
        SCOPED_TRACE(name);
        Qv::TestSupport::CapturingLogger log;
        const TimeZoneLookup lookup(file->Save(dir, name), log.Logger);
        EXPECT_FALSE(lookup.Load());
        EXPECT_EQ(lookup.FindTimeZoneId(40, 50), std::nullopt);
        EXPECT_EQ(lookup.TimeZoneIdAt(40, 50), QStringLiteral("Etc/GMT-3"));
        EXPECT_THAT(LogText(*log.Sink), HasSubstr("could not be read"));
    }
}

// A name whose length reaches past the end of the data is refused, not read from whatever lies
// beyond it: here the bytes after the data would read as a whole file of their own.
TEST(ZoneBoundaryData, ANameRunningPastTheEndIsRefused)
{
    const QByteArray memory = QByteArray("QVTZ\x01\x01", 6) + QByteArray("x\x01\x01Z\x00", 5);
    const QByteArray data = QByteArray::fromRawData(memory.constData(), 6);
    EXPECT_THAT([&] { Qv::Platform::Internal::ZoneBoundaryData::Parse(data); },
                testing::ThrowsMessage<Qv::Platform::InvalidDataError>(
                    HasSubstr("a name runs past the end")));
}

TEST(TimeZoneLookupTool, ReportsEveryBadLineAndGoesOn)
{
    QProcess tool;
    tool.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qv-timezone-lookup")),
        QStringList());
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("40.71278 -74.00597\n"
               "nan 0\n"
               "1e400 2\n"
               "\n"
               "abc\n"
               "48.85,2.35\n"
               "51.5074 -0.1278 7\n"
               "  51.5074\t-0.1278  \n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()),
              QStringLiteral("America/New_York\n\n\n\n\n\nEurope/London\n"));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    for (const int line : {2, 3, 5, 6, 7})
        EXPECT_TRUE(errors.contains(QStringLiteral("line %1: ").arg(line))) << line;
    EXPECT_FALSE(errors.contains(QStringLiteral("line 4:")));
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 5);
}
