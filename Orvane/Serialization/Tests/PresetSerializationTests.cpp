#include <Orvane/Serialization/OrvanePresetSerialization.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using Orvane::JsonConverters::OrvanePresetSerialization;
using Qv::AppServices::SwissEph::Presets::BodyListCategory;
using Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset;

// The body-selection preset file: CR LF, the preset's own members before Name and IsDefault,
// no CategoryId and no "$type".
TEST(OrvanePresetSerialization, WritesThePresetFileAndReadsItBack)
{
    auto single = std::make_shared<SelectableBodiesPreset>(QStringLiteral("Inner planets"),
                                                           std::vector<std::int32_t>{2, 3, 4});
    single->SetIsDefault(true);
    const OrvanePresetSerialization::SelectableBodiesPresetList presets{
        single, std::make_shared<SelectableBodiesPreset>(QString(), std::vector<std::int32_t>{},
                                                         static_cast<BodyListCategory>(7))};
    const auto contract = OrvanePresetSerialization::ListContract();
    const QByteArray expected = "[\r\n"
                                "  {\r\n"
                                "    \"BodyNumbers\": [\r\n"
                                "      2,\r\n"
                                "      3,\r\n"
                                "      4\r\n"
                                "    ],\r\n"
                                "    \"Category\": 0,\r\n"
                                "    \"Name\": \"Inner planets\",\r\n"
                                "    \"IsDefault\": true\r\n"
                                "  },\r\n"
                                "  {\r\n"
                                "    \"BodyNumbers\": [],\r\n"
                                "    \"Category\": 7,\r\n"
                                "    \"Name\": null,\r\n"
                                "    \"IsDefault\": false\r\n"
                                "  }\r\n"
                                "]";
    EXPECT_EQ(contract.Serialize(presets), expected);
    const auto back = contract.Read(Qv::Platform::Json::Parse(expected));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->BodyNumbers(), single->BodyNumbers());
    EXPECT_TRUE(back[0]->IsDefault());
    EXPECT_EQ(static_cast<int>(back[1]->Category()), 7);
    EXPECT_EQ(contract.Serialize(back), expected);
}
