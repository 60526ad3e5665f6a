#include "LegacyAsDocument.h"
#include "WorkspaceFixtures.h"

#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Platform/Exceptions.h>

#include <QBuffer>

#include <gmock/gmock.h>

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
        {"{}", "The file is not a Orvane workspace: it holds no Workspace."},
        {R"({"StudyViewModels":[]})", "The file is not a Orvane workspace: it holds no Workspace."},
        {R"({"Workspace":null,"StudyViewModels":[]})",
         "The file is not a Orvane workspace: it holds no Workspace."},
        {R"({"Workspace":{}})", "The file is not a Orvane workspace: it holds no StudyViewModels."},
        {R"({"Workspace":{},"StudyViewModels":null})",
         "The file is not a Orvane workspace: it holds no StudyViewModels."},
        {R"({"Workspace":{},"StudyViewModels":[null]})",
         "The study view model at $.StudyViewModels[0] is null."},
    };
    for (const auto &[json, message] : cases) {
        SCOPED_TRACE(json);
        EXPECT_THAT([&] { StudyTypePolymorphism::ReadLegacyWorkspaceText(QByteArray(json)); },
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
