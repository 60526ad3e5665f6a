#include "LegacyAsDocument.h"
#include "WorkspaceFixtures.h"

#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Orvane/Serialization/Internal/DocumentContracts.h>
#include <Orvane/Serialization/Internal/NestedContracts.h>
#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Platform/Exceptions.h>

#include <QBuffer>

#include <gmock/gmock.h>

#include <cstring>

using namespace Orvane::JsonConverters;
using namespace Orvane::JsonConverters::Testing;
using Orvane::Models::DefaultSettingsModel;
using Orvane::Models::WorkspaceDocument;
using Qv::Platform::ArgumentNullError;
using Qv::Platform::DateTime;
using Qv::Platform::InvalidDataError;
using Qv::Platform::JsonError;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;
using namespace Qv::SwissEphemeris;

namespace {

QByteArray Rewritten(const QByteArray &text)
{
    return StudyTypePolymorphism::WriteDocumentText(StudyTypePolymorphism::ReadDocumentText(text));
}

} // namespace

TEST(WorkspaceDocumentFile, GoldenFilesAreWrittenExactlyAndReadBackToTheSameBytes)
{
    ExpectGolden(QStringLiteral("EmptyWorkspace.orvane"),
                 StudyTypePolymorphism::WriteDocumentText(EmptyWorkspace()));
    ExpectGolden(QStringLiteral("FourKinds.orvane"),
                 StudyTypePolymorphism::WriteDocumentText(FourKinds()));
    ExpectGolden(QStringLiteral("FourKinds.Legacy.orvane"), LegacyFormOf(FourKinds()));
    ExpectGolden(QStringLiteral("DefaultSettings.json"),
                 OrvaneJsonSerializerContext::DefaultSettingsModel().Serialize(*NewYorkDefaults()));

    for (const char *name : {"EmptyWorkspace.orvane", "FourKinds.orvane"}) {
        SCOPED_TRACE(name);
        const QByteArray golden = GoldenBytes(QString::fromLatin1(name));
        EXPECT_FALSE(golden.contains('\r'));
        EXPECT_TRUE(golden.endsWith('}'));
        EXPECT_EQ(Rewritten(golden), golden);
    }
    const QByteArray settings = GoldenBytes(QStringLiteral("DefaultSettings.json"));
    EXPECT_TRUE(settings.contains("\r\n"));
    EXPECT_EQ(settings.count('\n'), settings.count("\r\n"));
    const auto contract = OrvaneJsonSerializerContext::DefaultSettingsModel();
    EXPECT_EQ(contract.Serialize(contract.Read(Qv::Platform::Json::Parse(settings))), settings);
}

TEST(WorkspaceDocumentFile, TheLegacyFormReadsToTheSameModels)
{
    const LegacyWorkspaceDto legacy = StudyTypePolymorphism::ReadLegacyWorkspaceText(
        GoldenBytes(QStringLiteral("FourKinds.Legacy.orvane")));
    ASSERT_EQ(legacy.StudyViewModels.size(), 4u);
    EXPECT_EQ(legacy.StudyViewModels[2].DataGridLayout, nullptr);
    EXPECT_EQ(StudyTypePolymorphism::WriteDocumentText(DocumentOf(legacy)),
              GoldenBytes(QStringLiteral("FourKinds.orvane")));
}

TEST(WorkspaceDocumentFile, AnEmptyWorkspaceHasItsMembersInOrder)
{
    const QByteArray text = GoldenBytes(QStringLiteral("EmptyWorkspace.orvane"));
    EXPECT_EQ(MemberNames(text), (QStringList{"SchemaVersion", "Workspace", "DefaultSettings",
                                              "Studies", "StudyLayouts"}));
    EXPECT_THAT(text.toStdString(), HasSubstr("\"Studies\": [],\n  \"StudyLayouts\": {}\n}"));
    EXPECT_THAT(text.toStdString(), HasSubstr("\"Workspace\": {\n    \"Name\": \"My Plan\"\n  }"));
    EXPECT_EQ(MemberNames(GoldenBytes(QStringLiteral("DefaultSettings.json"))),
              (QStringList{"Location", "ZodiacSystem", "CoordinateOrigin", "ReferencePlane",
                           "StartDateTime", "StartTime", "EndDateTime", "Interval", "TimeUnit"}));
}

TEST(WorkspaceDocumentFile, MissingAndNullMembersOfTheRoot)
{
    struct Case
    {
        const char *json;
        const char *error;
        const char *warning;
    };
    const Case cases[] = {
        {"{}", nullptr, nullptr},
        {R"({"StudyLayouts":null})", nullptr, nullptr},
        {R"({"Workspace":null})", nullptr,
         "The workspace at $.Workspace is null; it was read as a workspace without name."},
        {R"({"Studies":null})",
         R"(The workspace file holds no list of studies: "Studies" is null.)", nullptr},
        {R"({"Studies":[null]})", "The study at $.Studies[0] is null.", nullptr},
        {R"({"Studies":[{"$type":"EphemeridesStudy"}],"StudyLayouts":null})",
         R"(The workspace file holds studies but no list of their layouts: "StudyLayouts" is null.)",
         nullptr},
        {R"({"StudyLayouts":{"0f8fad5b-d9cb-469f-a165-70867728950e":null}})", nullptr,
         "The study layout at $.StudyLayouts.0f8fad5b-d9cb-469f-a165-70867728950e is null and "
         "was left out."},
        {R"({"StudyLayouts":{"Study1":{}}})",
         "The study layout key at $.StudyLayouts.Study1 is not a study id.", nullptr},
        {R"({"SchemaVersion":"2"})",
         "The JSON value at $.SchemaVersion must be an integer, not a string.", nullptr},
        {"[]", "The JSON value at $ must be an object, not an array.", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        QStringList warnings;
        const auto read = [&] {
            return StudyTypePolymorphism::ReadDocumentText(
                QByteArray(c.json), [&](const QString &w) { warnings << w; });
        };
        if (c.error) {
            EXPECT_THAT(read, ThrowsMessage<JsonError>(StrEq(c.error)));
            continue;
        }
        const WorkspaceDocument document = read();
        EXPECT_EQ(document.SchemaVersion(), 2);
        ASSERT_NE(document.Workspace(), nullptr);
        EXPECT_EQ(document.Workspace()->Name(), QStringLiteral(""));
        EXPECT_FALSE(document.Workspace()->Name().isNull());
        EXPECT_EQ(document.DefaultSettings(), nullptr);
        EXPECT_TRUE(document.Studies() && document.Studies()->empty());
        EXPECT_TRUE(document.StudyLayouts() && document.StudyLayouts()->IsEmpty());
        if (c.warning) {
            EXPECT_THAT(warnings, ElementsAre(QString::fromLatin1(c.warning)));
        } else {
            EXPECT_TRUE(warnings.isEmpty());
        }
    }
    try {
        StudyTypePolymorphism::ReadDocumentText("null");
        ADD_FAILURE() << "a null root was read";
    } catch (const ArgumentNullError &error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("document"));
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The file holds no workspace: its content is null."));
    }
}

TEST(WorkspaceDocumentFile, StudyLayoutKeysAreWrittenLowerCaseAndReadInEitherCase)
{
    const auto document = StudyTypePolymorphism::ReadDocumentText(
        R"({"StudyLayouts":{"0F8FAD5B-D9CB-469F-A165-70867728950E":{"ColumnLayouts":[{"Identifier":"A"}]}}})");
    const QByteArray text = StudyTypePolymorphism::WriteDocumentText(document);
    EXPECT_THAT(text.toStdString(), HasSubstr("\"0f8fad5b-d9cb-469f-a165-70867728950e\": {"));
    EXPECT_THAT(text.toStdString(),
                HasSubstr("\"DisplayIndex\": 0,\n          \"IsVisible\": false"));
}

TEST(DefaultSettingsFile, MissingMembersGiveTheConstructorsValuesAndNothingIsValidated)
{
    const auto contract = OrvaneJsonSerializerContext::DefaultSettingsModel();
    const DefaultSettingsModel empty = contract.Read(Qv::Platform::Json::Parse(QByteArray("{}")));
    EXPECT_EQ(empty.Location(), nullptr);
    EXPECT_EQ(empty.ZodiacSystem(), ZodiacSystem::Tropical);
    EXPECT_EQ(empty.StartDateTime(), DateTime());
    EXPECT_EQ(empty.EndDateTime(), DateTime());
    EXPECT_EQ(empty.StartTime().count(), 0);
    EXPECT_EQ(empty.Interval(), 1);
    EXPECT_EQ(empty.TimeUnit(), TimeUnit::Days);

    const DefaultSettingsModel odd = contract.Read(Qv::Platform::Json::Parse(QByteArray(
        R"({"TimeUnit":9,"Interval":0,"ZodiacSystem":7,"StartTime":"1.00:00:00","Location":null})")));
    EXPECT_EQ(static_cast<int>(odd.TimeUnit()), 9);
    EXPECT_EQ(static_cast<int>(odd.ZodiacSystem()), 7);
    EXPECT_EQ(odd.Interval(), 0);
    EXPECT_EQ(odd.StartTime().count(), DateTime::TicksPerDay);

    EXPECT_THAT(
        [&] { contract.Read(Qv::Platform::Json::Parse(QByteArray(R"({"Interval":null})"))); },
        ThrowsMessage<JsonError>(
            StrEq("The JSON value at $.Interval must be an integer, not null.")));
}

TEST(LegacyWorkspaceFile, RefusesWhatIsNotAWorkspace)
{
    const std::pair<const char *, const char *> cases[] = {
        {"{}", "The file is not an Orvane workspace: it holds no Workspace."},
        {R"({"StudyViewModels":[]})",
         "The file is not an Orvane workspace: it holds no Workspace."},
        {R"({"Workspace":null,"StudyViewModels":[]})",
         "The file is not an Orvane workspace: it holds no Workspace."},
        {R"({"Workspace":{}})",
         "The file is not an Orvane workspace: it holds no StudyViewModels."},
        {R"({"Workspace":{},"StudyViewModels":null})",
         "The file is not an Orvane workspace: it holds no StudyViewModels."},
        {R"({"Workspace":{},"StudyViewModels":[null]})",
         "The study view model at $.StudyViewModels[0] is null."},
    };
    for (const auto &[json, message] : cases) {
        SCOPED_TRACE(json);
        EXPECT_THAT(
            [&json = json] { StudyTypePolymorphism::ReadLegacyWorkspaceText(QByteArray(json)); },
            ThrowsMessage<JsonError>(StrEq(message)));
    }
    try {
        StudyTypePolymorphism::ReadLegacyWorkspaceText("null");
        ADD_FAILURE() << "a null root was read";
    } catch (const ArgumentNullError &error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("workspaceViewModel"));
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The file holds no workspace: its content is null."));
    }

    const LegacyWorkspaceDto empty = StudyTypePolymorphism::ReadLegacyWorkspaceText(
        R"({"IsDirty":true,"StudyViewModels":[],"Name":"x","Workspace":{"Name":"Old"}})");
    EXPECT_EQ(empty.Workspace->Name(), QStringLiteral("Old"));
    EXPECT_TRUE(empty.StudyViewModels.empty());
    EXPECT_EQ(empty.DefaultSettingsModel, nullptr);
}

TEST(WorkspaceFile, TheFormFollowsTheTopLevelSchemaVersion)
{
    const QByteArray legacy = GoldenBytes(QStringLiteral("FourKinds.Legacy.orvane"));
    const struct
    {
        QByteArray text;
        std::optional<std::int32_t> version;
        bool document;
    } cases[] = {
        {GoldenBytes(QStringLiteral("FourKinds.orvane")), 2, true},
        {R"({"Studies":[],"SchemaVersion":2})", 2, true},
        {R"({"SchemaVersion":0})", 0, true},
        {R"({"SchemaVersion":3})", 3, false},
        {legacy, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        const WorkspaceFileContent content = WorkspaceFileReader::Read(c.text);
        EXPECT_EQ(content.SchemaVersion, c.version);
        EXPECT_EQ(content.Document != nullptr, c.document);
        EXPECT_EQ(content.Legacy.has_value(), !c.version.has_value());
    }
    // "SchemaVersion" in a nested object does not make a file current.
    EXPECT_THROW(WorkspaceFileReader::Read(R"({"Workspace":{"SchemaVersion":2}})"), JsonError);
}

TEST(WorkspaceFile, SavingStreamsTheSameBytes)
{
    const WorkspaceDocument document = FourKinds();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    StudyTypePolymorphism::WriteDocument(document, buffer);
    EXPECT_EQ(buffer.data(), StudyTypePolymorphism::WriteDocumentText(document));
}

// A copy for a worker to write: the same bytes as the study, nothing shared that the study may
// change afterwards, the records and series (which never change) shared.
TEST(WorkspaceFile, ASnapshotWritesAsTheStudyDidAndKeepsItsContentWhenTheStudyChanges)
{
    const WorkspaceDocument document = FourKinds();
    for (const auto &study : *document.Studies()) {
        SCOPED_TRACE(study->Name().toStdString());
        const QByteArray before = WriteStudyText(*study);
        const auto copy = StudyTypePolymorphism::Snapshot(*study);
        EXPECT_EQ(WriteStudyText(*copy), before);

        auto &original = static_cast<Qv::RecordGenerators::Studies::GeneratorStudy &>(*study);
        ASSERT_EQ(copy->Records().size(), original.Records().size());
        if (!original.Records().empty()) {
            EXPECT_EQ(copy->Records()[0].get(), original.Records()[0].get());
        }
        original.SetName(QStringLiteral("Renamed"));
        if (original.Location())
            original.Location()->SetName(QStringLiteral("Elsewhere"));
        original.ClearRecords();
        EXPECT_EQ(WriteStudyText(*copy), before);
    }
}

namespace {

QByteArray Repeated(const char *head, const char *element, int count, const char *tail)
{
    QByteArray text(head);
    text.reserve(text.size() + count * qsizetype(std::strlen(element) + 1) + 64);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += element;
    }
    return text + tail;
}

} // namespace

// Small files that would make the reader keep far more than their size (each empty object a
// study, a record or a tree node) are refused while they are read, before the memory is taken.
TEST(WorkspaceFile, AFileCannotMakeTheReaderKeepFarMoreThanItsSize)
{
    const struct
    {
        const char *Name;
        QByteArray Text;
        const char *Path;
    } cases[] = {
        {"empty studies",
         Repeated(R"({"SchemaVersion":2,"Studies":[)", R"({"$type":"EphemeridesStudy"})", 2000,
                  R"(],"StudyLayouts":{}})"),
         "$.Studies["},
        {"records that hold only their moment",
         Repeated(R"({"SchemaVersion":2,"Studies":[{"$type":"EphemeridesStudy","Records":[)",
                  R"({"DateTimeUtc":"2000-01-01T00:00:00.000"})", 600'000,
                  R"(]}],"StudyLayouts":{}})"),
         "$.Studies[0].Records["},
        {"series of zeros",
         Repeated(
             R"({"SchemaVersion":2,"Studies":[{"$type":"GraphicEphemeridesStudy","Series":{"JulianDays":[)",
             "0", 4'000'000, R"(]}}],"StudyLayouts":{}})"),
         "$.Studies[0].Series.JulianDays["},
        {"a layout of empty columns",
         Repeated(
             R"({"SchemaVersion":2,"Studies":[],"StudyLayouts":{"11111111-1111-1111-1111-111111111111":{"ColumnLayouts":[)",
             "{}", 600'000, R"(]}}})"),
         "$.StudyLayouts.11111111-1111-1111-1111-111111111111"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            StudyTypePolymorphism::ReadDocumentText(c.Text);
            ADD_FAILURE() << "read whole";
        } catch (const InvalidDataError &error) {
            EXPECT_THAT(error.Message().toStdString(),
                        testing::StartsWith(std::string("The file is damaged: what it holds up to ")
                                            + c.Path));
            EXPECT_THAT(error.Message().toStdString(),
                        HasSubstr("would take more memory than a file of its size can need."));
        }
    }
}

// What the program writes takes less memory than the bound allows for its text, records and
// series alike, in the layout it writes and with every blank between the tokens taken out, so
// that files of any size and layout open.
TEST(WorkspaceFile, WrittenWorkspacesReadWithinTheBoundInAnyLayout)
{
    WorkspaceDocument document = FourKinds();
    auto &table
        = static_cast<Qv::RecordGenerators::Studies::GeneratorStudy &>(*document.Studies()->at(0));
    Qv::RecordGenerators::Records::RecordList records;
    for (int day = 0; day < 3000; ++day) {
        QStringList values;
        for (int column = 0; column < 55; ++column)
            values << QStringLiteral("%1\u00b0%2'%3\"").arg(day % 360).arg(column).arg(day % 60);
        records.push_back(std::make_shared<Qv::RecordGenerators::Records::Record>(
            Qv::SwissEphemeris::DateTimeUTC(2451545.0 + day),
            DateTime(2000, 1, 1).AddTicks(std::int64_t(day) * DateTime::TicksPerDay),
            Qv::RecordGenerators::Records::RecordType::GeocentricEphemeris,
            QStringLiteral("Geocentric Ephemeris"),
            Qv::RecordGenerators::Records::RecordValues::FromList(values)));
    }
    table.SetRecords(std::move(records));
    auto &graphic
        = static_cast<Orvane::Models::GraphicEphemeridesStudy &>(*document.Studies()->at(2));
    std::vector<double> days;
    std::vector<double> values;
    for (int n = 0; n < 20000; ++n) {
        days.push_back(2451544.5 + n / 24.0);
        values.push_back(123.456789 + n * 0.041);
    }
    graphic.SetSeries(std::make_shared<Qv::RecordGenerators::EphemerisSeriesSet>(
        days, std::vector<Qv::RecordGenerators::EphemerisBodySeries>{
                  {2, values, values, values, values}}));

    const QByteArray indented = StudyTypePolymorphism::WriteDocumentText(document);
    const QByteArray minified = Qv::Platform::Json::Serialize(
        Qv::Platform::Json::Parse(indented), Qv::Platform::Json::WriterOptions{false});
    for (const QByteArray *text : {&indented, &minified}) {
        SCOPED_TRACE(text == &indented ? "indented" : "minified");
        Qv::Platform::Json::JsonPullReader reader(
            std::string_view(text->constData(), std::size_t(text->size())));
        // Room only for what the four studies cost before their text is read.
        reader.LimitKeptToTextRead(4 * Internal::KeptBytesPerStudy);
        EXPECT_NO_THROW(Internal::ReadDocument(reader, {}));
    }
}
