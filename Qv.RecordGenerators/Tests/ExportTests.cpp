#include <Qv.TestSupport/TestCultures.h>

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/LineEnd.h>
#include <Qv.RecordGenerators/Export/Internal/Utf8FileWriter.h>
#include <Qv.RecordGenerators/Export/RecordRowFormatter.h>
#include <Qv.RecordGenerators/Export/RecordsExporterService.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qv::RecordGenerators::Export;
using namespace Qv::RecordGenerators::Records;
using Qv::Platform::ArgumentError;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::Platform::IOError;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::ReferencePlane;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

RecordPtr MakeRecord(const DateTime &local, const QStringList &values)
{
    return std::make_shared<const Record>(
        DateTimeUTC(1960, 1, 1, 0, 0, 0.0), local, RecordType::GeocentricEphemeris,
        QStringLiteral("Geocentric Ephemeris"), RecordValues::FromList(values));
}

std::vector<RecordMetric> SunMetrics()
{
    return {{"Sun Longitude", RecordMetricType::Longitude},
            {"Sun Sign", RecordMetricType::SignCoordinate},
            {"Sun Latitude", RecordMetricType::Latitude},
            {"Sun Distance", RecordMetricType::Distance},
            {"Sun Speed", RecordMetricType::Speed}};
}

RecordList SunRecords()
{
    return {MakeRecord(DateTime(1960, 1, 1, 12),
                       {"280.12345", u"10\u00B0Cap07'D"_qs, "0.00010", "0.98330", "1.01900"}),
            MakeRecord(DateTime(1960, 1, 2, 12, 30, 5),
                       {"281.13000", u"11\u00B0Cap07'D"_qs, "-0.00020", "0.98331", "1.01910"})};
}

Culture WithShortDate(const QString &pattern)
{
    Culture culture = Culture::Invariant();
    culture.ShortDatePattern = pattern;
    return culture;
}

class Export : public testing::Test
{
protected:
    QString PathOf(const QString &name) const { return m_Dir.filePath(name); }
    QByteArray Read(const QString &path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    static QByteArray Lines(const QStringList &lines, bool finalLineEnd)
    {
        QString text = lines.join(Qv::Platform::SystemLineEnd.toString());
        if (finalLineEnd)
            text += Qv::Platform::SystemLineEnd;
        return text.toUtf8();
    }

    QTemporaryDir m_Dir;
};

} // namespace

TEST_F(Export, ByMetricListWritesEveryShownColumnWithoutAFinalLineEnd)
{
    RecordsExporterService exporter(WithShortDate("M/d/yyyy"));
    const QString path = PathOf("sun.csv");
    exporter.ExportToCsv(path, SunMetrics(), SunRecords(), ReferencePlane::Ecliptic)
        .waitForFinished();
    EXPECT_EQ(
        Read(path),
        Lines(
            {R"("Date Time","Sun Longitude","Sun Sign","Sun Latitude","Sun Distance","Sun Speed")",
             u"\"Jan 01, 1960 12:00:00\",\"280.12345\",\"10\u00B0Cap07'D\",\"0.00010\",\"0.98330\",\"1.01900\""_qs,
             u"\"Jan 02, 1960 12:30:05\",\"281.13000\",\"11\u00B0Cap07'D\",\"-0.00020\",\"0.98331\",\"1.01910\""_qs},
            false));
    EXPECT_THAT(Read(path).toStdString(), StartsWith("\"Date")); // no byte-order mark

    exporter.ExportToCsv(path, SunMetrics(), {}, ReferencePlane::Ecliptic).waitForFinished();
    EXPECT_EQ(
        Read(path),
        Lines(
            {R"("Date Time","Sun Longitude","Sun Sign","Sun Latitude","Sun Distance","Sun Speed")"},
            false));
}

TEST_F(Export, EquatorialPlaneLeavesOutSignColumnsUnlessTheyAreMarked)
{
    RecordsExporterService exporter(WithShortDate("dd.MM.yyyy"));
    const QString path = PathOf("sun.csv");
    exporter.ExportToCsv(path, SunMetrics(), {SunRecords()[0]}, ReferencePlane::Equatorial)
        .waitForFinished();
    EXPECT_EQ(Read(path),
              Lines({R"("Date Time","Sun Longitude","Sun Latitude","Sun Distance","Sun Speed")",
                     R"("01 Jan 1960 12:00:00","280.12345","0.00010","0.98330","1.01900")"},
                    false));

    auto metrics = SunMetrics();
    metrics[1] = RecordMetric("Sun Sign", RecordMetricType::SignCoordinate, 1);
    exporter.ExportToCsv(path, metrics, {}, ReferencePlane::Equatorial).waitForFinished();
    EXPECT_THAT(Read(path).toStdString(), HasSubstr("\"Sun Sign\""));
}

TEST_F(Export, QuotesAreDoubledInsideFields)
{
    RecordsExporterService exporter(WithShortDate("yyyy-MM-dd"));
    const QString path = PathOf("quotes.csv");
    exporter
        .ExportToCsv(path, {{R"(Say "Sun")", RecordMetricType::Phase}},
                     {MakeRecord(DateTime(2024, 2, 29), {R"(10°"Cap)"})}, ReferencePlane::Ecliptic)
        .waitForFinished();
    EXPECT_EQ(
        Read(path),
        Lines({R"("Date Time","Say ""Sun""")", R"("2024 Feb 29 00:00:00","10°""Cap")"}, false));
}

TEST_F(Export, TextIsWrittenAsQtEncodesItWhereverTheWritesAndTheBufferSplitIt)
{
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    // Record texts come as UTF-16 or as Latin-1.
    struct Piece
    {
        QString Text;
        bool AsLatin1 = false;
    };
    const Piece pieces[] = {
        {u"plain"_qs, true},
        {u"10\u00B0Cap07'D \u22121,50000"_qs},
        {QString(QChar(high))}, // a pair split between two writes
        {QString(QChar(low)) + u"after"_qs},
        {QString(QChar(high)) + u"a lone first half"_qs},
        {QString(QChar(low)) + u" a lone second half"_qs},
        {QString(1500, QChar(0x00E9))}, // more than the buffer holds, two bytes each
        {QString(1500, QChar(0x00E9)), true},
        {QString(QChar(high))},
        {u"10\u00B0 after a lone first half"_qs, true},
        {QString(QChar(high))}, // left open at the end
    };
    const QString path = PathOf("utf8.txt");
    QString whole;
    {
        Internal::Utf8FileWriter writer(path);
        for (const Piece &piece : pieces) {
            const QByteArray latin1 = piece.Text.toLatin1();
            if (piece.AsLatin1)
                writer.Write(QLatin1StringView(latin1));
            else
                writer.Write(piece.Text);
            whole += piece.Text;
        }
        writer.Close();
    }
    EXPECT_EQ(Read(path), whole.toUtf8());
}

TEST_F(Export, ByColumnsEndsEveryLineAndLeavesMissingCellsEmpty)
{
    RecordsExporterService exporter(WithShortDate("M/d/yyyy"));
    const QString path = PathOf("columns.csv");
    const std::vector<ExportColumn> columns{{RecordColumnIds::DateTime, "Date", 0},
                                            {RecordColumnIds::Compose(7), "Moon Sign", 1},
                                            {RecordColumnIds::Compose(1), "Sun Sign", 2},
                                            {RecordColumnIds::RecordTypeName, "Type", 3},
                                            {"Unknown", "Nothing", 4}};
    exporter.ExportToCsv(path, columns, SunRecords()).waitForFinished();
    EXPECT_EQ(
        Read(path),
        Lines(
            {R"("Date","Moon Sign","Sun Sign","Type","Nothing")",
             u"\"Jan 01, 1960 12:00:00\",\"\",\"10\u00B0Cap07'D\",\"Geocentric Ephemeris\",\"\""_qs,
             u"\"Jan 02, 1960 12:30:05\",\"\",\"11\u00B0Cap07'D\",\"Geocentric Ephemeris\",\"\""_qs},
            true));
}

TEST_F(Export, DatesUseEnglishMonthsInTheCulturesOrder)
{
    const std::pair<Culture, const char *> cases[] = {
        {Culture::FromLocale(QLocale(QLocale::German, QLocale::Germany)),
         "\"03 Mar 1960 07:08:09\""},
        {Culture::FromLocale(QLocale(QLocale::Japanese, QLocale::Japan)),
         "\"1960 Mar 03 07:08:09\""},
        {Culture::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
         "\"Mar 03, 1960 07:08:09\""},
    };
    const QString path = PathOf("dates.csv");
    for (const auto &[culture, date] : cases) {
        SCOPED_TRACE(culture.Name.toStdString());
        RecordsExporterService(culture)
            .ExportToCsv(path, std::vector<ExportColumn>{{RecordColumnIds::DateTime, "D", 0}},
                         {MakeRecord(DateTime(1960, 3, 3, 7, 8, 9), {})})
            .waitForFinished();
        EXPECT_EQ(Read(path), Lines({"\"D\"", date}, true));
    }
}

TEST_F(Export, Failures)
{
    RecordsExporterService exporter(Culture::Invariant());
    const QString path = PathOf("short.csv");
    auto shortRecords = SunRecords();
    shortRecords.push_back(MakeRecord(DateTime(1960, 1, 3), {"1", "2"}));
    auto future = exporter.ExportToCsv(path, SunMetrics(), shortRecords, ReferencePlane::Ecliptic);
    EXPECT_THROW(future.waitForFinished(), ArgumentOutOfRangeError);
    // The rows before the short one stay in the file.
    EXPECT_EQ(Read(path).count('\n'), 3);

    const QString missingFolder = PathOf("no/such/folder/x.csv");
    EXPECT_THROW(
        exporter.ExportToCsv(missingFolder, SunMetrics(), SunRecords(), ReferencePlane::Ecliptic)
            .waitForFinished(),
        IOError);
    EXPECT_THROW(exporter.ExportToCsv(QString(), std::vector<ExportColumn>{}, {}).waitForFinished(),
                 ArgumentError);
}

TEST(TextForms, TabDelimitedKeepsValuesAsTheyAre)
{
    const QStringList ids{RecordColumnIds::DateTime, RecordColumnIds::Compose(0),
                          RecordColumnIds::Compose(9)};
    const QStringList headers{"Date Time", "Sun Longitude", "Missing"};
    const Culture comma = Qv::TestSupport::CommaCulture();
    EXPECT_EQ(RecordRowFormatter::ToTabDelimited(ids, headers, {}, comma),
              "Date Time\tSun Longitude\tMissing\r\n");
    const RecordList records{MakeRecord(DateTime(1960, 1, 2, 3, 4, 5), {"a\tb", "x"})};
    EXPECT_EQ(RecordRowFormatter::ToTabDelimited(ids, headers, records, comma),
              "Date Time\tSun Longitude\tMissing\r\n02.01.1960 03:04:05\ta\tb\t\r\n");
}

TEST(TextForms, MarkdownEscapesTrimsAndAlignsTheDateColumn)
{
    const QStringList ids{RecordColumnIds::DateTime, RecordColumnIds::Compose(1),
                          RecordColumnIds::RecordTypeName};
    const QStringList headers{"Date Time", "Sun | Sign", "Type"};
    const RecordList records{MakeRecord(DateTime(1960, 1, 2, 3, 4, 5), {"x", " 10|Cap\t "})};
    EXPECT_EQ(RecordRowFormatter::ToMarkdown(ids, headers, records, WithShortDate("yyyy-MM-dd")),
              "| Date Time    | Sun | Sign | Type |\r\n"
              "| ------ | --- | --- |\r\n"
              "| 1960-01-02 03:04:05 | 10\\|Cap | Geocentric Ephemeris |\r\n");
    EXPECT_EQ(RecordRowFormatter::ToMarkdown({}, {}, {}, Culture::Invariant()), "|  |\r\n|  |\r\n");
}

// Both forms are written cell by cell into one text; every row must still read as its cells
// would one by one: rows without a record, with fewer values than columns, with blank, padded or
// barred values, and columns nothing or two dates fill.
TEST(TextForms, EveryRowReadsAsItsCellsOneByOne)
{
    const QStringList ids{
        RecordColumnIds::DateTime,       RecordColumnIds::Compose(0), RecordColumnIds::Compose(1),
        RecordColumnIds::RecordTypeName, QStringLiteral("Unknown"),   QString(),
        RecordColumnIds::Compose(-1),    RecordColumnIds::Compose(7), RecordColumnIds::DateTime};
    const QStringList headers{"A", "B", "C"};
    const RecordList records{MakeRecord(DateTime(1960, 1, 2, 3, 4, 5), {"a|b||c", "  padded\t "}),
                             nullptr, MakeRecord(DateTime(2000, 12, 31, 23, 59, 59), {"", "|"}),
                             MakeRecord(DateTime(2024, 2, 29, 12, 0, 0), {" | "}),
                             MakeRecord(DateTime(1999, 6, 1), {}),
                             // Texts beyond Latin-1 are kept in another form.
                             MakeRecord(DateTime(1999, 6, 2), {u" \u22121|5 "_qs, u"\u00B0|"_qs})};
    for (const Culture &culture :
         {Culture::Invariant(), Qv::TestSupport::CommaCulture(),
          Culture::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates))}) {
        QString tab = headers.join('\t') + "\r\n";
        QString markdown = "| A    | B | C |\r\n| ------ | --- | --- |\r\n";
        for (const RecordPtr &record : records) {
            QStringList plain;
            QStringList escaped;
            for (const QString &id : ids) {
                const QString value = RecordRowFormatter::GetValue(record.get(), id, culture);
                plain << value;
                escaped << QString(value).replace('|', "\\|").trimmed();
            }
            tab += plain.join('\t') + "\r\n";
            markdown += "| " + escaped.join(" | ") + " |\r\n";
        }
        EXPECT_EQ(RecordRowFormatter::ToTabDelimited(ids, headers, records, culture), tab)
            << culture.Name.toStdString();
        EXPECT_EQ(RecordRowFormatter::ToMarkdown(ids, headers, records, culture), markdown)
            << culture.Name.toStdString();
    }
}

TEST(TextForms, GetValueUsesTheUsersCulture)
{
    const RecordPtr record = MakeRecord(DateTime(1960, 3, 3, 7, 8, 9), {"1,5"});
    EXPECT_EQ(RecordRowFormatter::GetValue(record.get(), RecordColumnIds::DateTime,
                                           Qv::TestSupport::CommaCulture()),
              "03.03.1960 07:08:09");
    EXPECT_EQ(RecordRowFormatter::GetValue(record.get(), RecordColumnIds::Compose(0),
                                           Culture::Invariant()),
              "1,5");
    // A system culture keeps the century and labels the wall-clock time with no zone.
    const RecordPtr tokyo = MakeRecord(DateTime(1924, 3, 5, 21, 8, 9), {});
    EXPECT_EQ(RecordRowFormatter::GetValue(
                  tokyo.get(), RecordColumnIds::DateTime,
                  Culture::FromLocale(QLocale(QLocale::Chinese, QLocale::China))),
              "1924/3/5 21:08:09");
    EXPECT_EQ(RecordRowFormatter::GetValue(
                  tokyo.get(), RecordColumnIds::DateTime,
                  Culture::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates))),
              "3/5/1924 9:08:09 PM");
    EXPECT_TRUE(
        RecordRowFormatter::GetValue(record.get(), QString(), Culture::Invariant()).isEmpty());
    EXPECT_TRUE(
        RecordRowFormatter::GetValue(nullptr, RecordColumnIds::DateTime, Culture::Invariant())
            .isEmpty());
}
