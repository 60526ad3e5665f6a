#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QBuffer>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::Platform;
using namespace Qv::Platform::Json;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(JsonWriter, DoublesUseTheShortestRoundTripForm)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case cases[] = {
        {33.0, "33"},
        {141.0, "141"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {40.71278, "40.71278"},
        {-74.00594, "-74.00594"},
        {1e-05, "1E-05"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1.5e-7, "1.5E-07"},
        {123456789012345.0, "123456789012345"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.2345678901234568e+17, "1.2345678901234568E+17"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {-2.5e-100, "-2.5E-100"},
        {359.99999999999994, "359.99999999999994"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray text = FormatDouble(c.value);
        EXPECT_EQ(text, QByteArray(c.text));
        // Every form reads back as the same double.
        EXPECT_EQ(Parse(text.toStdString()).get<double>(), c.value);
    }
}

TEST(JsonWriter, NonFiniteDoublesCannotBeWritten)
{
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        JsonWriter writer;
        EXPECT_THROW(writer.Double(value), JsonError);
        EXPECT_TRUE(writer.Bytes().isEmpty());
    }
}

TEST(JsonWriter, StringsEscapeEverythingButSafePrintableAscii)
{
    struct Case
    {
        QString value;
        const char *json;
    };
    const Case cases[] = {
        {QStringLiteral("Z\u00fcrich & Gen\u00e8ve"), R"("Z\u00FCrich \u0026 Gen\u00E8ve")"},
        {QStringLiteral("\"'+<>`"), R"("\u0022\u0027\u002B\u003C\u003E\u0060")"},
        {QStringLiteral("a\\b/c"), R"("a\\b/c")"},
        {QStringLiteral("\n\r\t\b\f"), R"("\n\r\t\b\f")"},
        {QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F), R"("\u0001\u001F\u007F")"},
        {QStringLiteral("~ !#$%()*,-.:;=?@[]^_{|}"), R"("~ !#$%()*,-.:;=?@[]^_{|}")"},
        // Beyond the Basic Multilingual Plane: the two escapes of the surrogate pair.
        {QString::fromUcs4(U"\U0001F600"), R"("\uD83D\uDE00")"},
        {QString(), R"("")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(QuoteString(c.value), QByteArray(c.json));
        // And the parser reads the same text back.
        EXPECT_EQ(QString::fromStdString(Parse(std::string(c.json)).get<std::string>()),
                  c.value.isNull() ? QString("") : c.value);
        // Latin-1 text is written alike, from its bytes.
        const QByteArray latin1 = c.value.toLatin1();
        if (QString::fromLatin1(latin1) == c.value) {
            JsonWriter writer;
            writer.String(QLatin1StringView(latin1));
            EXPECT_EQ(writer.Bytes(), QByteArray(c.json));
        }
    }
}

TEST(JsonWriter, LoneSurrogatesAreRefused)
{
    EXPECT_THROW(QuoteString(QString(QChar(0xD800))), ArgumentError);
    EXPECT_THROW(QuoteString(QString(QChar(0xDC00)) + QStringLiteral("x")), ArgumentError);
    // A refused text leaves the writer as it was, separators included.
    JsonWriter writer({false});
    writer.BeginArray();
    writer.String(u"a");
    EXPECT_THROW(writer.String(QStringLiteral("b") + QChar(0xD800)), ArgumentError);
    writer.String(u"c");
    writer.EndArray();
    EXPECT_EQ(writer.Bytes(), QByteArray(R"(["a","c"])"));
}

namespace {

void WriteSample(JsonWriter &w)
{
    w.BeginObject();
    w.Member("Name", QStringLiteral("New York, NY"));
    w.Member("Latitude", 40.71278);
    w.Member("Height", 33.0);
    w.Member("Count", std::int32_t(2));
    w.Member("On", true);
    w.Name("Nothing");
    w.Null();
    w.Name("Numbers");
    w.BeginArray();
    w.Int32(1);
    w.Int32(-2);
    w.EndArray();
    w.Name("Empty");
    w.BeginArray();
    w.EndArray();
    w.Name("EmptyObject");
    w.BeginObject();
    w.EndObject();
    w.Name("Nested");
    w.BeginArray();
    w.BeginObject();
    w.Member("A", QStringLiteral("x"));
    w.EndObject();
    w.EndArray();
    w.EndObject();
}

} // namespace

TEST(JsonWriter, IndentedAndCompactLayouts)
{
    const QByteArray indentedLf = "{\n"
                                  "  \"Name\": \"New York, NY\",\n"
                                  "  \"Latitude\": 40.71278,\n"
                                  "  \"Height\": 33,\n"
                                  "  \"Count\": 2,\n"
                                  "  \"On\": true,\n"
                                  "  \"Nothing\": null,\n"
                                  "  \"Numbers\": [\n"
                                  "    1,\n"
                                  "    -2\n"
                                  "  ],\n"
                                  "  \"Empty\": [],\n"
                                  "  \"EmptyObject\": {},\n"
                                  "  \"Nested\": [\n"
                                  "    {\n"
                                  "      \"A\": \"x\"\n"
                                  "    }\n"
                                  "  ]\n"
                                  "}";
    struct Case
    {
        WriterOptions options;
        QByteArray expected;
    };
    const Case cases[] = {
        {{true, NewLine::Lf}, indentedLf},
        {{true, NewLine::CrLf}, QByteArray(indentedLf).replace("\n", "\r\n")},
        {{false, NewLine::CrLf},
         R"({"Name":"New York, NY","Latitude":40.71278,"Height":33,"Count":2,"On":true,)"
         R"("Nothing":null,"Numbers":[1,-2],"Empty":[],"EmptyObject":{},"Nested":[{"A":"x"}]})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        JsonWriter writer(c.options);
        WriteSample(writer);
        EXPECT_TRUE(writer.IsComplete());
        EXPECT_EQ(writer.Bytes(), c.expected);
        // No byte-order mark, and no line end after the root.
        EXPECT_FALSE(writer.Bytes().startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(writer.Bytes().endsWith('}'));
    }
}

TEST(JsonWriter, RootScalarsAndParsedValues)
{
    JsonWriter theme({false});
    theme.String("Dark");
    EXPECT_EQ(theme.Bytes(), QByteArray("\"Dark\""));

    // A parsed document is written back in the same forms (a float 33.0 as 33).
    const auto value = Parse(std::string(R"({"b":[33.0,1E-05,18446744073709551615],"a":"<"})"));
    EXPECT_EQ(Serialize(value, {false}),
              QByteArray(R"({"b":[33,1E-05,18446744073709551615],"a":"\u003C"})"));
}

TEST(JsonWriter, DepthLimitAndMisuse)
{
    JsonWriter deep;
    for (int i = 0; i < 64; ++i)
        deep.BeginArray();
    EXPECT_THAT([&] { deep.BeginArray(); },
                ThrowsMessage<JsonError>(HasSubstr("deeper than 64 levels")));

    JsonWriter writer;
    EXPECT_THROW(writer.Name("A"), InvalidOperationError);
    writer.BeginObject();
    EXPECT_THROW(writer.Int32(1), InvalidOperationError);
    EXPECT_THROW(writer.EndArray(), InvalidOperationError);
    writer.EndObject();
    EXPECT_THROW(writer.Null(), InvalidOperationError);
}

TEST(JsonWriter, ASinkReceivesTheSameTextInPieces)
{
    const auto writeLarge = [](JsonWriter &w) {
        w.BeginArray();
        for (int i = 0; i < 200'000; ++i)
            w.String(u"text & more");
        w.EndArray();
    };
    JsonWriter whole({true, NewLine::Lf});
    writeLarge(whole);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JsonWriter streamed({true, NewLine::Lf}, &buffer);
    writeLarge(streamed);
    EXPECT_GT(whole.Bytes().size(), 2 * JsonWriter::SinkChunkBytes);
    EXPECT_EQ(buffer.data(), whole.Bytes());
    EXPECT_TRUE(streamed.Bytes().isEmpty());
    EXPECT_TRUE(streamed.IsComplete());

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    JsonWriter failing({false}, &readOnly);
    EXPECT_THROW(failing.String(u"x"), IOError);
}
