#include <Qv.AppServices.SwissEph/ReferenceData/CsvFormat.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsExchangeService.h>

#include <Qv.Platform/TimeZones/TimeZoneLookup.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FixedTimeZoneLookup.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::AppServices::SwissEph::ReferenceData;
using Interfaces::LocationPtr;
using Qv::Platform::FileNotFoundError;
using Qv::Platform::FormatError;
using Qv::SwissEphemeris::Location;
using Qv::TestSupport::TaskProbe;
using ::testing::ElementsAre;

namespace {

std::shared_ptr<const Qv::Platform::ITimeZoneLookup> SharedLookup()
{
    static const auto lookup = std::make_shared<const Qv::Platform::TimeZoneLookup>();
    return lookup;
}

class LocationsCsv : public ::testing::Test
{
protected:
    QString WriteFile(const QByteArray &bytes, const QString &name = QStringLiteral("in.csv"))
    {
        const QString path = m_Dir.filePath(name);
        EXPECT_TRUE(Qv::TestSupport::WriteFileBytes(path, bytes));
        return path;
    }
    std::vector<LocationPtr> Read(const QByteArray &bytes) { return ReadAll(bytes).Items; }
    CsvReadResult<LocationPtr> ReadAll(const QByteArray &bytes)
    {
        return TaskProbe(m_Service.ReadCsvAsync(WriteFile(bytes))).Wait();
    }
    // The exact text of the failure reading the bytes gives, or "" when it succeeds.
    template<typename Error>
    std::string ReadFailure(const QByteArray &bytes)
    {
        try {
            Read(bytes);
        } catch (const Error &error) {
            return error.Message().toStdString();
        }
        return {};
    }

    QTemporaryDir m_Dir;
    LocationsExchangeService m_Service{SharedLookup()};
};

std::vector<QString> Names(const std::vector<LocationPtr> &locations)
{
    std::vector<QString> names;
    for (const auto &l : locations)
        names.push_back(l->Name());
    return names;
}

} // namespace

TEST(CsvFormat, SplitsFieldsKeepingQuotes)
{
    const struct
    {
        QString line;
        QStringList fields;
    } cases[] = {
        {u"a,b"_qs, {u"a"_qs, u"b"_qs}},
        {u""_qs, {u""_qs}},
        {u",,"_qs, {u""_qs, u""_qs, u""_qs}},
        {u"\"New York, NY\",1"_qs, {u"\"New York, NY\""_qs, u"1"_qs}},
        {u"\"say \"\"hi\"\"\",2"_qs, {u"\"say \"hi\"\""_qs, u"2"_qs}},
        {u" x , \"y\" "_qs, {u" x "_qs, u" \"y\" "_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(CsvFormat::ParseCsvFields(c.line), c.fields);
    }
}

TEST(CsvFormat, StripsAndQuotes)
{
    EXPECT_EQ(CsvFormat::StripQuotes(QString()), u""_qs);
    EXPECT_EQ(CsvFormat::StripQuotes(u"  \"Paris\"  "_qs), u"Paris"_qs);
    EXPECT_EQ(CsvFormat::StripQuotes(u"\""_qs), u"\""_qs);
    EXPECT_EQ(CsvFormat::StripQuotes(u"\"a\"\"b\""_qs), u"a\"\"b"_qs);
    EXPECT_EQ(CsvFormat::QuoteField(QString()), u"\"\""_qs);
    EXPECT_EQ(CsvFormat::QuoteField(u"a\r\nb\rc\nd"_qs), u"\"a b c d\""_qs);
    EXPECT_EQ(CsvFormat::QuoteField(u"say \"hi\""_qs), u"\"say \"\"hi\"\"\""_qs);
}

TEST(CsvFormat, ReadsInvariantNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"42", 42},
        {" -74.00597 ", -74.00597},
        {"+1.5e3", 1500},
        {".5", 0.5},
        {"5.", 5},
        {"1E-05", 1e-5},
        {"-Infinity", -inf},
        {"Infinity", inf},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"1,000", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvFormat::ParseInvariantDouble(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_TRUE(std::isnan(CsvFormat::ParseInvariantDouble(u"NaN"_qs).value()));
}

TEST(LocationsExchangeServiceStatic, LocatableAndCoordinates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(LocationsExchangeService::IsLocatable(90, -180, 0));
    EXPECT_FALSE(LocationsExchangeService::IsLocatable(90.1, 0, 0));
    EXPECT_FALSE(LocationsExchangeService::IsLocatable(0, 180.5, 0));
    EXPECT_FALSE(LocationsExchangeService::IsLocatable(nan, 0, 0));
    EXPECT_FALSE(LocationsExchangeService::IsLocatable(0, nan, 0));
    EXPECT_FALSE(
        LocationsExchangeService::IsLocatable(0, 0, std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(LocationsExchangeService::IsNumeric(u" \"12.5\" "_qs));
    EXPECT_THAT(
        [] { LocationsExchangeService::ParseCoordinate(u" \"x1\""_qs, u"height"_qs); },
        ::testing::ThrowsMessage<FormatError>(::testing::StrEq("Unable to parse height:  \"x1\"")));
}

TEST_F(LocationsCsv, HeaderLinesAreSkipped)
{
    const char *headers[] = {
        "Name,Latitude,Longitude,Height",
        "name,LATITUDE,longitude,height",
        " \"Name\" , \"Latitude\",\"Longitude\" ,  Height ",
        "City,Lat,Lon,Elevation",
    };
    for (const char *header : headers) {
        SCOPED_TRACE(header);
        const auto locations = Read(QByteArray(header) + "\nBoston,42.36,-71.06,141\n");
        EXPECT_THAT(Names(locations), ElementsAre(u"Boston"_qs));
    }
}

TEST_F(LocationsCsv, APlaceTheLookupCannotAnswerIsImportedWithoutAZone)
{
    Qv::TestSupport::CapturingLogger log;
    const LocationsExchangeService service(
        std::make_shared<Qv::TestSupport::FixedTimeZoneLookup>(std::nullopt), log.Logger);
    const auto locations
        = TaskProbe(
              service.ReadCsvAsync(WriteFile("Boston,42.36,-71.06,141\nOslo,59.9139,10.7522,75\n")))
              .Wait()
              .Items;
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_TRUE(locations[0]->TimeZoneId().isEmpty()) << locations[0]->TimeZoneId().toStdString();
    EXPECT_TRUE(locations[1]->TimeZoneId().isEmpty());
    EXPECT_EQ(log.Sink->Messages().size(), 1);
}

TEST_F(LocationsCsv, FirstLineOfDataIsARow)
{
    const auto locations
        = Read("Boston,42.36,-71.06,141\r\n\"New York, NY\",40.71278,-74.00597,33\r");
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0]->Name(), u"Boston"_qs);
    EXPECT_EQ(locations[0]->TimeZoneId(), u"America/New_York"_qs);
    EXPECT_EQ(locations[0]->Latitude(), 42.36);
    EXPECT_EQ(locations[0]->Longitude(), -71.06);
    EXPECT_EQ(locations[0]->Height(), 141);
    EXPECT_EQ(locations[1]->Name(), u"New York, NY"_qs);
}

TEST_F(LocationsCsv, FailuresNameTheLineAndQuoteIt)
{
    const struct
    {
        const char *content;
        const char *message;
    } cases[] = {
        {"Boston,abc,-71.06,141\n",
         "Error parsing CSV at line 1: some of its fields carry the type their column expects and "
         "some do not, so it cannot be told apart from a column header and would otherwise be "
         "discarded without a word. Correct the line, or remove it.\nExpected header: "
         "Name,Latitude,Longitude,Height\nLine content: Boston,abc,-71.06,141"},
        {"Name,Latitude,Longitude,Height\nParis,48.85,2.35,100\nBoston,abc,-71.06,141\n",
         "Error parsing CSV at line 3: Unable to parse latitude: abc\nLine content: "
         "Boston,abc,-71.06,141"},
        {"\n  \nName,Latitude,Longitude,Height\nBoston,42.36, \"x\" ,141\n",
         "Error parsing CSV at line 4: Unable to parse longitude:  \"x\" \nLine content: "
         "Boston,42.36, \"x\" ,141"},
        {"Name,Latitude,Longitude,Height\n\nBoston,42.36,-71.06\n",
         "Error parsing CSV at line 3: Expected 4 fields but found 3\nLine content: "
         "Boston,42.36,-71.06"},
        {"Boston,42.36,-71.06,141\nParis,48.85,2.35,tall\n",
         "Error parsing CSV at line 2: Unable to parse height: tall\nLine content: "
         "Paris,48.85,2.35,tall"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(ReadFailure<FormatError>(c.content), c.message);
    }
}

TEST_F(LocationsCsv, RowErrorsCarryTheirCause)
{
    try {
        Read("Boston,42.36,-71.06,141\nParis,48.85,2.35,tall\n");
        FAIL() << "no error";
    } catch (const FormatError &error) {
        ASSERT_TRUE(error.InnerException());
        EXPECT_EQ(Qv::Platform::MessageOf(error.InnerException()),
                  u"Unable to parse height: tall"_qs);
    }
}

TEST_F(LocationsCsv, RowsThatCannotBeLocatedAreLeftOutAndCountedByReason)
{
    const auto read = ReadAll("Name,Latitude,Longitude,Height\n"
                              "Too far north,95,0,0\n"
                              ",10,10,10\n"
                              "   ,abc,def,ghi\n"
                              "\"\",1,1,1\n"
                              "East,0,181,0\n"
                              "NaN place,NaN,0,0\n"
                              "Sky,0,0,Infinity\n"
                              "Kept,1,2,3\n");
    EXPECT_THAT(Names(read.Items), ElementsAre(u"Kept"_qs));
    using Count = std::pair<QString, int>;
    EXPECT_THAT(read.LeftOut.ByReason(),
                ElementsAre(Count(u"with a latitude or longitude out of range"_qs, 3),
                            Count(u"without a name"_qs, 3),
                            Count(u"with a height that is not a finite number"_qs, 1)));
    EXPECT_EQ(read.LeftOut.Summary(),
              u"7 rows were skipped (3 with a latitude or longitude out of range, 3 without a "
              u"name, 1 with a height that is not a finite number)."_qs);

    const auto one = ReadAll("Kept,1,2,3\n,1,2,3\n");
    EXPECT_EQ(one.LeftOut.Summary(), u"1 row was skipped (1 without a name)."_qs);
    EXPECT_EQ(ReadAll("Kept,1,2,3\n").LeftOut.Summary(), QString());
}

TEST_F(LocationsCsv, QuotedNamesKeepCommasAndQuotes)
{
    const auto locations
        = Read("\"New York, NY\",40.7,-74,10\n\"The \"\"Big\"\" Apple\",40.7,-74,10\n"
               "Boston,42.36,-71.06,141\nBoston,42.36,-71.06,141\n");
    EXPECT_THAT(Names(locations), ElementsAre(u"New York, NY"_qs, u"The \"Big\" Apple"_qs,
                                              u"Boston"_qs, u"Boston"_qs));
}

TEST_F(LocationsCsv, EmptyAndBlankFilesGiveNoLocations)
{
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Read("\n   \r\n\t\n").empty());
    EXPECT_TRUE(Read("\xEF\xBB\xBFName,Latitude,Longitude,Height\r\n").empty());
}

TEST_F(LocationsCsv, ByteOrderMarksSelectTheEncoding)
{
    const QString text = u"Name,Latitude,Longitude,Height\nZürich,47.37,8.54,1339\n"_qs;
    for (const auto encoding : {QStringConverter::Utf8, QStringConverter::Utf16LE,
                                QStringConverter::Utf16BE, QStringConverter::Utf32LE}) {
        SCOPED_TRACE(int(encoding));
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        EXPECT_THAT(Names(Read(bytes)), ElementsAre(u"Zürich"_qs));
    }
}

TEST_F(LocationsCsv, MissingFileIsReported)
{
    const QString path = m_Dir.filePath(QStringLiteral("none.csv"));
    EXPECT_THAT([&] { TaskProbe(m_Service.ReadCsvAsync(path)).Wait(); },
                ::testing::ThrowsMessage<FileNotFoundError>(
                    ::testing::StrEq(("The file '" + path + "' was not found.").toStdString())));
}

TEST_F(LocationsCsv, WritingAnEmptyListGivesTheHeaderAlone)
{
    const QString path = m_Dir.filePath(QStringLiteral("sub/folder/out.csv"));
    TaskProbe(m_Service.WriteCsvAsync(path, {})).Wait();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFName,Latitude,Longitude,Height\n"));
    EXPECT_TRUE(TaskProbe(m_Service.ReadCsvAsync(path)).Wait().Items.empty());
}

TEST_F(LocationsCsv, WrittenFileReadsBackTheSameNamesAndNumbers)
{
    const std::vector<LocationPtr> written = {
        std::make_shared<Location>(u"New York, NY"_qs, u"Wrong/Zone"_qs, 40.71278, -74.00597, 33),
        std::make_shared<Location>(u"Line\r\nbreak \"quoted\""_qs, QString(), 0.1 + 0.2, 1e-5,
                                   -123456789.125),
        std::make_shared<Location>(u"Tokyo"_qs, QString(), 35.6895, 139.69171,
                                   1.7976931348623157e308),
    };
    const QString path = m_Dir.filePath(QStringLiteral("round.csv"));
    TaskProbe(m_Service.WriteCsvAsync(path, written)).Wait();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"New York, NY\",40.71278,-74.00597,33\n"));

    const auto read = TaskProbe(m_Service.ReadCsvAsync(path)).Wait().Items;
    ASSERT_EQ(read.size(), written.size());
    EXPECT_EQ(read[1]->Name(), u"Line break \"quoted\""_qs);
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        if (i != 1) {
            EXPECT_EQ(read[i]->Name(), written[i]->Name());
        }
        EXPECT_EQ(read[i]->Latitude(), written[i]->Latitude());
        EXPECT_EQ(read[i]->Longitude(), written[i]->Longitude());
        EXPECT_EQ(read[i]->Height(), written[i]->Height());
    }
    EXPECT_EQ(read[0]->TimeZoneId(), u"America/New_York"_qs);
    EXPECT_EQ(read[2]->TimeZoneId(), u"Asia/Tokyo"_qs);
}
