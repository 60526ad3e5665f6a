#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/TestFolder.h>

#include <gmock/gmock.h>

using namespace Qv::AppServices::SwissEph::Presets;
using namespace Qv::SwissEphemeris;
namespace Json = Qv::Platform::Json;

namespace {

template<typename T>
std::vector<std::shared_ptr<T>> ReadFile(const QByteArray &text)
{
    return SharedPresetSerialization::ReadList<T>(Json::Parse(text));
}

QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray text;
    for (const char *line : lines) {
        if (!text.isEmpty())
            text += "\r\n";
        text += line;
    }
    return text;
}

} // namespace

TEST(SharedPresetSerialization, WritesEphemerisPresetsExactlyAndReadsThemBackToTheSameBytes)
{
    auto home = std::make_shared<EphemerisPreset>(
        QStringLiteral("Home"),
        std::make_shared<Location>(QStringLiteral("Zürich & Genève"),
                                   QStringLiteral("Europe/Zurich"), 47.37, 8.54, 1340),
        ZodiacSystem::Sidereal, CoordinateOrigin::Topocentric, ReferencePlane::Ecliptic);
    home->SetIsDefault(true);
    auto nowhere = std::make_shared<EphemerisPreset>(QString(), nullptr, ZodiacSystem::Tropical,
                                                     CoordinateOrigin::Heliocentric,
                                                     ReferencePlane::Equatorial);
    const QByteArray expected = Lines({
        R"([)",
        R"(  {)",
        R"(    "Location": {)",
        R"(      "Name": "Z\u00FCrich \u0026 Gen\u00E8ve",)",
        R"(      "TimeZoneId": "Europe/Zurich",)",
        R"(      "Latitude": 47.37,)",
        R"(      "Longitude": 8.54,)",
        R"(      "Height": 1340)",
        R"(    },)",
        R"(    "ZodiacSystem": 1,)",
        R"(    "CoordinateOrigin": 1,)",
        R"(    "ReferencePlane": 0,)",
        R"(    "Name": "Home",)",
        R"(    "IsDefault": true)",
        R"(  },)",
        R"(  {)",
        R"(    "Location": null,)",
        R"(    "ZodiacSystem": 0,)",
        R"(    "CoordinateOrigin": 2,)",
        R"(    "ReferencePlane": 1,)",
        R"(    "Name": null,)",
        R"(    "IsDefault": false)",
        R"(  })",
        R"(])",
    });
    const std::vector<std::shared_ptr<EphemerisPreset>> list{home, nowhere};
    ASSERT_EQ(SharedPresetSerialization::Serialize(list), expected);

    const auto read = ReadFile<EphemerisPreset>(expected);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Location()->Name(), QStringLiteral("Zürich & Genève"));
    EXPECT_TRUE(read[0]->IsDefault());
    EXPECT_EQ(read[0]->ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_EQ(read[1]->Location(), nullptr);
    EXPECT_TRUE(read[1]->Name().isNull());
    EXPECT_EQ(SharedPresetSerialization::Serialize(read), expected);
}

TEST(SharedPresetSerialization, WritesBodySelectionAndAspectPresetsWithoutCategoryId)
{
    auto natal = std::make_shared<SelectableBodiesPreset>(QStringLiteral("Inner"),
                                                          std::vector<std::int32_t>{3, 0, 1000},
                                                          BodyListCategory::ChartNatal);
    auto empty
        = std::make_shared<SelectableBodiesPreset>(QStringLiteral(""), std::vector<std::int32_t>{});
    const QByteArray expected = Lines({
        R"([)",
        R"(  {)",
        R"(    "BodyNumbers": [)",
        R"(      3,)",
        R"(      0,)",
        R"(      1000)",
        R"(    ],)",
        R"(    "Category": 12,)",
        R"(    "Name": "Inner",)",
        R"(    "IsDefault": false)",
        R"(  },)",
        R"(  {)",
        R"(    "BodyNumbers": [],)",
        R"(    "Category": 0,)",
        R"(    "Name": "",)",
        R"(    "IsDefault": false)",
        R"(  })",
        R"(])",
    });
    const std::vector<std::shared_ptr<SelectableBodiesPreset>> list{natal, empty};
    EXPECT_EQ(SharedPresetSerialization::Serialize(list), expected);
    const auto read = ReadFile<SelectableBodiesPreset>(expected);
    EXPECT_FALSE(read[1]->Name().isNull()) << "an empty name stays distinct from none";
    EXPECT_EQ(SharedPresetSerialization::Serialize(read), expected);

    auto aspects = std::make_shared<ChartAspectsPreset>(
        QStringLiteral("Major"), std::vector<double>{0, 60, 90.5, 1e-05},
        AspectListCategory::ChartSolarArcDirections);
    const std::vector<std::shared_ptr<ChartAspectsPreset>> aspectList{aspects};
    const QByteArray aspectText = SharedPresetSerialization::Serialize(aspectList);
    EXPECT_THAT(aspectText.toStdString(),
                testing::HasSubstr("\"Items\": [\r\n      0,\r\n      60,\r\n      90.5,\r\n      "
                                   "1E-05\r\n    ],\r\n    \"Category\": 13,"));
    EXPECT_EQ(SharedPresetSerialization::Serialize(ReadFile<ChartAspectsPreset>(aspectText)),
              aspectText);
}

TEST(SharedPresetSerialization, ReadsTheTolerantFormsOfABodySelectionPreset)
{
    struct Case
    {
        const char *Name;
        const char *Json;
        QString PresetName;
        std::int32_t Category;
        std::vector<std::int32_t> Numbers;
        bool IsDefault;
    };
    const Case cases[] = {
        {"no category is Single",
         R"({"BodyNumbers":[5],"Name":"A"})",
         QStringLiteral("A"),
         0,
         {5},
         false},
        {"CategoryId is ignored",
         R"({"CategoryId":12,"Category":10,"Name":"A"})",
         QStringLiteral("A"),
         10,
         {},
         false},
        {"IsDefault before Name",
         R"({"IsDefault":true,"Name":"B","BodyNumbers":[2,1]})",
         QStringLiteral("B"),
         0,
         {2, 1},
         true},
        {"an unnamed category is kept",
         R"({"Category":7,"Name":"C"})",
         QStringLiteral("C"),
         7,
         {},
         false},
        {"null numbers read as none",
         R"({"BodyNumbers":null,"Name":"D"})",
         QStringLiteral("D"),
         0,
         {},
         false},
        {"other case is another member",
         R"({"name":"x","category":3,"Name":"E"})",
         QStringLiteral("E"),
         0,
         {},
         false},
        {"no name is null", R"({"Category":1})", QString(), 1, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto preset = SharedPresetSerialization::ReadSelectableBodiesPreset(
            Json::Parse(std::string_view(c.Json)));
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->Name(), c.PresetName);
        EXPECT_EQ(preset->Name().isNull(), c.PresetName.isNull());
        EXPECT_EQ(preset->CategoryId(), c.Category);
        EXPECT_EQ(preset->BodyNumbers(), c.Numbers);
        EXPECT_EQ(preset->IsDefault(), c.IsDefault);
    }
    const auto category7 = SharedPresetSerialization::ReadSelectableBodiesPreset(
        Json::Parse(std::string_view(R"({"Category":7,"Name":"C"})")));
    EXPECT_THAT(SharedPresetSerialization::Serialize(
                    std::vector<std::shared_ptr<SelectableBodiesPreset>>{category7})
                    .toStdString(),
                testing::HasSubstr("\"Category\": 7,"));

    const auto withNull = ReadFile<SelectableBodiesPreset>(QByteArray(R"([null,{"Name":"A"}])"));
    ASSERT_EQ(withNull.size(), 2u);
    EXPECT_EQ(withNull[0], nullptr);
}

TEST(SharedPresetSerialization, AnyValueOfTheWrongKindMakesTheWholeFileUnreadable)
{
    struct Case
    {
        const char *Name;
        const char *Json;
        bool Ephemeris;
    };
    const Case cases[] = {
        {"zodiac by name", R"([{"ZodiacSystem":"Tropical"}])", true},
        {"number in quotes", R"([{"ReferencePlane":"1"}])", true},
        {"location not an object", R"([{"Location":[]}])", true},
        {"latitude as text", R"([{"Location":{"Latitude":"40"}}])", true},
        {"root not an array", R"({"Name":"A"})", false},
        {"element not an object", R"([3])", false},
        {"fractional category", R"([{"Category":1.5}])", false},
        {"category out of range", R"([{"Category":2147483648}])", false},
        {"body number as text", R"([{"BodyNumbers":["3"]}])", false},
        {"numbers not an array", R"([{"BodyNumbers":3}])", false},
        {"default as a number", R"([{"IsDefault":1}])", false},
        {"default null", R"([{"IsDefault":null}])", false},
        {"name as a number", R"([{"Name":5}])", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Ephemeris)
            EXPECT_THROW(ReadFile<EphemerisPreset>(QByteArray(c.Json)), Qv::Platform::JsonError);
        else
            EXPECT_THROW(ReadFile<SelectableBodiesPreset>(QByteArray(c.Json)),
                         Qv::Platform::JsonError);
    }
}

namespace {

// Ephemeris presets read as the preset store reads its file, with the store's logger; the load
// keeps the file usable.
std::optional<std::vector<std::shared_ptr<EphemerisPreset>>>
LoadAsTheStoreDoes(const QByteArray &bytes, const Qv::TestSupport::CapturingLogger &log)
{
    Qv::TestSupport::TestFolder folder;
    folder.Write(QStringLiteral("EphemerisPresets.json"), bytes);
    Qv::Infrastructure::JsonFileStore<std::vector<std::shared_ptr<EphemerisPreset>>> store(
        folder.Path(QStringLiteral("EphemerisPresets.json")),
        SharedPresetSerialization::ListContract<EphemerisPreset>(), log.Logger);
    auto presets = store.Load();
    EXPECT_FALSE(store.LastLoadDegraded());
    return presets;
}

} // namespace

TEST(SharedPresetSerialization, APresetTheProgramCannotComputeWithIsLeftOutWithAWarning)
{
    struct Case
    {
        const char *Member;
        const char *Warning;
    };
    const Case cases[] = {
        {R"("ZodiacSystem":2)", "$[1].ZodiacSystem is 2, outside 0 to 1"},
        {R"("CoordinateOrigin":-1)", "$[1].CoordinateOrigin is -1, outside 0 to 2"},
        {R"("ReferencePlane":7)", "$[1].ReferencePlane is 7, outside 0 to 1"},
        {R"("Location":{"Latitude":1e308})", "$[1].Location.Latitude is 1e+308, outside -90 to 90"},
        {R"("Location":{"Latitude":10,"Longitude":-180.5})",
         "$[1].Location.Longitude is -180.5, outside -180 to 180"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Member);
        Qv::TestSupport::CapturingLogger log;
        const auto presets
            = LoadAsTheStoreDoes(QByteArray(R"([{"Name":"Kept"},{"Name":"Odd",)") + c.Member
                                     + R"(},{"Name":"Also kept","CoordinateOrigin":2}])",
                                 log);
        ASSERT_TRUE(presets.has_value());
        ASSERT_EQ(presets->size(), 2u);
        EXPECT_EQ((*presets)[0]->Name(), QStringLiteral("Kept"));
        EXPECT_EQ((*presets)[1]->Name(), QStringLiteral("Also kept"));
        EXPECT_EQ(log.Sink->Messages(),
                  QStringList{QStringLiteral("The preset 'Odd' is left out of the list: %1.")
                                  .arg(QString::fromLatin1(c.Warning))});
    }
}

// A file can hold millions of such presets: the list tells of the first and counts the others.
TEST(SharedPresetSerialization, PresetsLeftOutOfOneListMakeOneWarning)
{
    Qv::TestSupport::CapturingLogger log;
    const auto presets = LoadAsTheStoreDoes(
        "[{\"Name\":\"Kept\"}," + QByteArray("{\"ZodiacSystem\":9},").repeated(100'000)
            + "{\"Name\":\"Odd\",\"ZodiacSystem\":9}]",
        log);
    ASSERT_TRUE(presets.has_value());
    ASSERT_EQ(presets->size(), 1u);
    EXPECT_EQ(log.Sink->Messages(),
              QStringList{QStringLiteral(
                  "The preset '(no name)' is left out of the list: $[1].ZodiacSystem is 9, "
                  "outside 0 to 1, as were 100000 more presets of the same list.")});
}
