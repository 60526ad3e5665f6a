/*
 * Checks the JSON form of a BodyPosition and the two ways of reading it: Parse works straight from
 * text, and Read takes a document that is already parsed. Well-formed texts go through both, since
 * they must agree on defaults and refusals. Texts that are cut off go to Parse alone, because they
 * could not become a document for Read.
 */
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyPositionJsonConverter.h>

#include <gmock/gmock.h>

using namespace Qv::SwissEphemeris;
using Qv::SwissEphemeris::JsonConverters::BodyPositionJsonConverter;
namespace Json = Qv::Platform::Json;

TEST(BodyPositionJsonConverter, WritesTheSevenMembersInOrder)
{
    const BodyPosition position(3, 12.5, -1.25, 0.7, 1.2, 0, -0.001);
    // The comparison is of exact bytes, so it fixes the member order and also that a whole-valued
    // double is written as 0, without a decimal point.
    EXPECT_EQ(Json::Serialize(BodyPositionJsonConverter::Write(position), {false}),
              QByteArray(R"({"BodyNbr":3,"Longitude":12.5,"Latitude":-1.25,"Distance":0.7,)"
                         R"("LongitudeSpeed":1.2,"LatitudeSpeed":0,"DistanceSpeed":-0.001})"));
    const auto text = Json::Serialize(BodyPositionJsonConverter::Write(position));
    EXPECT_EQ(BodyPositionJsonConverter::Parse(text.toStdString()), position);
    EXPECT_EQ(BodyPositionJsonConverter::Read(Json::Parse(text)), position);
}

TEST(BodyPositionJsonConverter, ReadsMissingMembersAsZeroAndSkipsOthersHoweverDeep)
{
    // In the second text neither the lower-case "bodynbr" nor the Longitude nested inside Extra
    // may reach the result, so 3 and 12.5 must survive 9 and 99.
    const char *texts[] = {
        R"({"BodyNbr":3,"Longitude":12.5})",
        R"({"bodynbr":9,"BodyNbr":3,"Extra":{"a":[1,{"b":null}],"Longitude":99},"Longitude":12.5})",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        for (const BodyPosition &read :
             {BodyPositionJsonConverter::Parse(text),
              BodyPositionJsonConverter::Read(Json::Parse(std::string_view(text)))}) {
            EXPECT_EQ(read, BodyPosition(3, 12.5, 0, 0, 0, 0, 0));
            // The JSON carries no motion state, so a position that was read derives its motion
            // from the speed.
            EXPECT_FALSE(read.StoredMotion().has_value());
        }
    }
    EXPECT_EQ(BodyPositionJsonConverter::Parse(R"({"bodynbr":3})").BodyNbr(), 0);
}

TEST(BodyPositionJsonConverter, RefusesValuesThatAreNotTheirNumber)
{
    // 4294967296 is 2^32, which would turn into 0 if it were merely narrowed to 32 bits. An
    // explicit null is refused, although a missing member reads as zero.
    for (const char *text :
         {R"({"BodyNbr":1.5})", R"({"BodyNbr":4294967296})", R"({"Longitude":"12"})",
          R"({"Distance":null})", R"({"Latitude":[1]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(BodyPositionJsonConverter::Parse(text), Qv::Platform::FormatError);
        EXPECT_THROW(BodyPositionJsonConverter::Read(Json::Parse(std::string_view(text))),
                     Qv::Platform::FormatError);
    }
}

TEST(BodyPositionJsonConverter, NamesAnUnknownMemberWhoseValueIsCutOff)
{
    using testing::Property;
    using testing::StrEq;
    EXPECT_THAT([] { BodyPositionJsonConverter::Parse(R"({"BodyNbr":3,"Extra":[1,2,{"a")"); },
                testing::ThrowsMessage<Qv::Platform::JsonError>(
                    StrEq("The unknown BodyPosition member \"Extra\" has an incomplete value.")));
    // A known member that is cut off, or a text that is not an object, need only raise JsonError;
    // the wording is not fixed.
    EXPECT_THROW(BodyPositionJsonConverter::Parse(R"({"BodyNbr":3,"Longitude":)"),
                 Qv::Platform::JsonError);
    EXPECT_THROW(BodyPositionJsonConverter::Parse(R"([1])"), Qv::Platform::JsonError);
}
