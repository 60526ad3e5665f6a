#include "SerializationTestSupport.h"

#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <gmock/gmock.h>

#include <typeindex>

using namespace Orvane::JsonConverters;
using namespace Orvane::JsonConverters::Testing;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::Library::ColumnLayout;
using Qv::Library::DataGridLayout;
using Qv::Platform::JsonError;
using Qv::RecordGenerators::Records::Record;
using Qv::RecordGenerators::Records::RecordType;
using Qv::RecordGenerators::Records::RecordValues;
using Qv::RecordGenerators::Studies::EphemeridesStudy;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

const QUuid ModelId = QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e");

StudyViewModelDto ReadText(const std::string &text)
{
    return StudyTypePolymorphism::ReadStudyViewModelText(QByteArray::fromStdString(text));
}

} // namespace

TEST(StudyViewModelContract, ACopyCarriesTheModelItsResultsAndTheLayout)
{
    auto study = MakeStudy<EphemeridesStudy>(QStringLiteral("Sun"));
    study->SetId(ModelId);
    study->SetRecords({std::make_shared<Record>(
        Qv::SwissEphemeris::DateTimeUTC(2000, 1, 1, 0, 0, 0), Qv::Platform::DateTime(2000, 1, 1),
        RecordType::GeocentricEphemeris, QStringLiteral("Geocentric Ephemeris"),
        RecordValues::FromList({QStringLiteral("1")}))});
    auto layout = std::make_shared<DataGridLayout>();
    layout->ColumnLayouts()->Add(std::make_shared<ColumnLayout>(QStringLiteral("Date"), 0, true));

    const QByteArray text = StudyTypePolymorphism::WriteStudyViewModelText({study, layout});
    EXPECT_EQ(MemberNames(text),
              (QStringList{"$type", "EphemeridesStudy", "DataGridLayout", "Id"}));
    EXPECT_TRUE(text.startsWith("{\n  \"$type\": \"EphemeridesStudyViewModel\",\n  "
                                "\"EphemeridesStudy\": {\n    \"Bodies\": []"));
    EXPECT_TRUE(text.endsWith("\"Id\": \"0f8fad5b-d9cb-469f-a165-70867728950e\"\n}"));
    EXPECT_FALSE(text.contains('\r'));

    const StudyViewModelDto copy = StudyTypePolymorphism::ReadStudyViewModelText(text);
    ASSERT_NE(copy.Study, nullptr);
    EXPECT_NE(copy.Study, study);
    EXPECT_EQ(copy.Study->Id(), ModelId);
    ASSERT_EQ(copy.Study->Records().size(), 1u);
    EXPECT_EQ(copy.Study->Records()[0]->RecordMetrics().Value(0), QStringLiteral("1"));
    ASSERT_NE(copy.DataGridLayout, nullptr);
    EXPECT_EQ(*copy.DataGridLayout->ColumnLayouts()->At(0),
              ColumnLayout(QStringLiteral("Date"), 0, true));
    EXPECT_EQ(StudyTypePolymorphism::WriteStudyViewModelText(copy), text);
}

TEST(StudyViewModelContract, MembersAfterTheDiscriminatorComeInAnyOrder)
{
    const auto viewModel = ReadText(
        R"({"$type":"GraphicEphemeridesStudyViewModel","Id":"00000000-0000-0000-0000-000000000001",)"
        R"("IsDirty":true,"DataGridLayout":null,"Name":"Outer",)"
        R"("GraphicEphemeridesStudy":{"$type":"EphemeridesStudy","Name":"Inner","Id":"0f8fad5b-d9cb-469f-a165-70867728950e"}})");
    ASSERT_NE(viewModel.Study, nullptr);
    // The model member is declared as its kind: its own "$type" is an unknown member.
    EXPECT_EQ(std::type_index(typeid(*viewModel.Study)),
              std::type_index(typeid(GraphicEphemeridesStudy)));
    EXPECT_EQ(viewModel.Study->Name(), QStringLiteral("Inner"));
    // The outer "Id" is not read.
    EXPECT_EQ(viewModel.Study->Id(), ModelId);
    EXPECT_EQ(viewModel.DataGridLayout, nullptr);
    EXPECT_EQ(
        ReadText(R"({"$type":"EphemeridesStudyViewModel","EphemeridesStudy":{}})").DataGridLayout,
        nullptr);
}

TEST(StudyViewModelContract, NoViewModelIsMadeWithoutItsModel)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"({"$type":"EphemeridesStudyViewModel","DataGridLayout":null})",
         R"(The study view model at $ holds no "EphemeridesStudy" model.)"},
        {R"({"$type":"EphemeridesStudyViewModel","EphemeridesStudy":null})",
         R"(The study view model at $ holds no "EphemeridesStudy" model.)"},
        {R"({"$type":"EphemeridesStudyViewModel","AspectEphemeridesStudy":{}})",
         R"(The study view model at $ holds no "EphemeridesStudy" model.)"},
        {R"({"$type":"EphemeridesStudy","EphemeridesStudy":{}})",
         R"(The "$type" value "EphemeridesStudy" at $.$type names no study view-model kind.)"},
        {R"({"EphemeridesStudy":{},"$type":"EphemeridesStudyViewModel"})",
         R"(The object at $ must begin with a "$type" member naming its kind.)"},
        {R"({"$type":"EphemeridesStudyViewModel","EphemeridesStudy":{"ZodiacSystem":4}})",
         "The study '' has ZodiacSystem 4, which this version does not recognise. The file may "
         "have been saved by a newer version."},
    };
    for (const auto &[json, message] : cases) {
        SCOPED_TRACE(json);
        EXPECT_THAT([&json = json] { ReadText(json); },
                    ThrowsMessage<Qv::Platform::Exception>(StrEq(message)));
    }
}
