#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonPullReader.h>
#include <Qv.TestSupport/ChunkedFileReader.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

using namespace Qv::Platform;
using Json::JsonPullReader;
using testing::HasSubstr;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// The whole document rebuilt through the reader, numbers as doubles.
Json::Value Rebuild(JsonPullReader &reader)
{
    switch (reader.Peek()) {
    case JsonPullReader::Kind::Object: {
        Json::Value object = Json::Value::object();
        reader.BeginObject();
        std::string_view name;
        while (reader.NextMember(name)) {
            // The name lasts only until the next read, and the right side of = runs first.
            std::string key(name);
            object[key] = Rebuild(reader);
        }
        return object;
    }
    case JsonPullReader::Kind::Array: {
        Json::Value array = Json::Value::array();
        reader.BeginArray();
        while (reader.NextElement())
            array.push_back(Rebuild(reader));
        return array;
    }
    case JsonPullReader::Kind::String:
        return reader.ReadString().toStdString();
    case JsonPullReader::Kind::Number:
        return reader.ReadDouble();
    case JsonPullReader::Kind::Boolean:
        return reader.ReadBool();
    case JsonPullReader::Kind::Null:
        reader.TryReadNull();
        return nullptr;
    }
    return nullptr;
}

// Parsed trees with every number taken as a double.
Json::Value AsDoubles(const Json::Value &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_structured()) {
        Json::Value copy = value;
        for (auto it = copy.begin(); it != copy.end(); ++it)
            *it = AsDoubles(*it);
        return copy;
    }
    return value;
}

// Zero bytes without end, as a large sparse file reads.
class EndlessZeros final : public ByteSource
{
public:
    std::size_t Read(char *buffer, std::size_t maxBytes) override
    {
        std::memset(buffer, 0, maxBytes);
        m_Given += maxBytes;
        return maxBytes;
    }
    std::size_t Given() const { return m_Given; }

private:
    std::size_t m_Given = 0;
};

// How a reader gets its text: whole, or from a source a few bytes at a time (0: whole).
constexpr std::size_t Deliveries[] = {0, 1, 7};

// Runs read over the text as each delivery hands it to a reader.
template<typename Read>
void ForEachDelivery(std::string_view text, Read &&read, int maxDepth = Json::DefaultMaxDepth)
{
    for (const std::size_t chunk : Deliveries) {
        SCOPED_TRACE(chunk == 0 ? std::string("whole") : "in pieces of " + std::to_string(chunk));
        if (chunk == 0) {
            JsonPullReader reader(text, maxDepth);
            read(reader);
        } else {
            Qv::TestSupport::ChunkedFileReader source(text, chunk);
            JsonPullReader reader(source, maxDepth);
            read(reader);
        }
    }
}

std::optional<Json::Value> PullAll(JsonPullReader &reader)
{
    try {
        Json::Value value = Rebuild(reader);
        reader.ReadEnd();
        return value;
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

std::optional<Json::Value> ParseAll(std::string_view text, int maxDepth = Json::DefaultMaxDepth)
{
    try {
        return AsDoubles(Json::Parse(text, maxDepth));
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

} // namespace

// The reader and the tree parser must agree on every text: a file that one accepts and the
// other refuses would open in one place and fail in another.
TEST(JsonPullReader, AcceptsExactlyWhatTheTreeParserAccepts)
{
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    const std::string deep65 = std::string(65, '[') + std::string(65, ']');
    const std::string longInteger = "1" + std::string(400, '0');
    const std::string longFraction = "0." + std::string(400, '0') + "1";
    const std::string cases[] = {
        "",
        " ",
        "{}",
        "[]",
        " [ 1 , 2 ] ",
        "[1,]",
        "{\"a\":1,}",
        "{,}",
        "[,1]",
        "// c\n1",
        "/* c */1",
        "1 2",
        "nul",
        "null",
        "true",
        "tru",
        "false",
        "True",
        "\"\\u00e9\"",
        "\"\\uD800\"",
        "\"\\uDC00\"",
        "\"\\uD83D\\uDE00\"",
        "\"\\uD83Dx\"",
        "\"\\uZZZZ\"",
        "\"\\x\"",
        "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"",
        "\"\xC3\xA9\"",
        "\"\xC0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF0\x9F\x98\x80\"",
        "\"\xE2\x82\"",
        "\"\xFF\"",
        "\"a\x01\"",
        "\"a\x7F\"",
        "\"unterminated",
        "1e400",
        "-1e400",
        "1e-400",
        "-0",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "1E5",
        "-0.0e-0",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        deep64,
        deep65,
        "{\"a\" 1}",
        "{\"a\":}",
        "{\"a\"}",
        "[1 2]",
        "{\"a\":1 \"b\":2}",
        longInteger,
        "-" + longInteger,
        longFraction,
        "18446744073709551616",
        "{\"a\":1,\"a\":2}",
        "{\"\\u0041\":[{\"b\":null}]}",
        "\t\r\n[\"x\"]\n",
    };
    for (const auto &text : cases) {
        SCOPED_TRACE(text);
        const auto parsed = ParseAll(text);
        ForEachDelivery(text, [&](JsonPullReader &reader) {
            const auto pulled = PullAll(reader);
            ASSERT_EQ(pulled.has_value(), parsed.has_value());
            if (parsed) {
                EXPECT_EQ(*pulled, *parsed);
            }
        });
    }
}

TEST(JsonPullReader, SyntaxErrorsNameLineAndColumn)
{
    // The lines before the fault are long enough to leave the reader's window.
    const std::string longLine(300'000, ' ');
    const struct
    {
        std::string Text;
        const char *Message;
    } cases[] = {
        {"{\n  \"a\": 1,\n  }",
         "The JSON text is malformed: expected a member name at line 3, column 3."},
        {"[1,\n" + longLine + "2,\n" + longLine + "x]",
         "The JSON text is malformed: unexpected character at line 3, column 300001."},
        {"[" + longLine + "\"a\"," + longLine + "tru]",
         "The JSON text is malformed: invalid literal at line 1, column 600006."},
        {"\xEF\xBB\xBF{]",
         "The JSON text is malformed: expected a member name at line 1, column 5."},
        {"[\"" + longLine + "\n\"]",
         "The JSON text is malformed: control character in a string at line 2, column 2."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Message);
        ForEachDelivery(c.Text, [&](JsonPullReader &reader) {
            EXPECT_THAT([&] { reader.Skip(); }, ThrowsMessage<JsonError>(StrEq(c.Message)));
        });
    }
    // The reader only views its text, which must outlive it.
    const std::string deep(3, '[');
    ForEachDelivery(
        deep,
        [](JsonPullReader &reader) {
            EXPECT_THAT(
                [&] { reader.Skip(); },
                ThrowsMessage<JsonError>(StrEq("The JSON text is nested deeper than 2 levels.")));
        },
        2);
}

// A large file that is no JSON (a sparse file reads as zeros) is refused after its first piece.
TEST(JsonPullReader, TextThatIsNoJsonIsRefusedAfterItsFirstBytes)
{
    EndlessZeros zeros;
    EXPECT_THAT(
        [&] {
            JsonPullReader reader(zeros);
            reader.Skip();
        },
        ThrowsMessage<JsonError>(
            StrEq("The JSON text is malformed: unexpected character at line 1, column 1.")));
    EXPECT_LE(zeros.Given(), std::size_t(1) << 20);
}

TEST(JsonPullReader, TextInAnotherEncodingIsRefusedByName)
{
    const std::pair<std::string, const char *> cases[] = {
        {std::string("\xFF\xFE{\0}\0", 6), "UTF-16"},
        {std::string("\xFE\xFF\0{\0}", 6), "UTF-16"},
        {std::string("\xFF\xFE\0\0{\0\0\0", 8), "UTF-32"},
        {std::string("\0\0\xFE\xFF\0\0\0{", 8), "UTF-32"},
    };
    for (const auto &[text, encoding] : cases) {
        SCOPED_TRACE(encoding);
        EXPECT_STREQ(Json::ForeignEncodingOf(text), encoding);
        for (const std::size_t chunk : {std::size_t(1), text.size()}) {
            Qv::TestSupport::ChunkedFileReader source(text, chunk);
            EXPECT_THAT([&] { JsonPullReader reader(source); },
                        ThrowsMessage<JsonError>(StrEq(
                            QStringLiteral("The text is %1 (it starts with a %1 byte-order mark); "
                                           "JSON is read as UTF-8 only.")
                                .arg(QLatin1String(encoding))
                                .toStdString())));
        }
    }
    EXPECT_EQ(Json::ForeignEncodingOf("\xEF\xBB\xBF{}"), nullptr);
    EXPECT_EQ(Json::ForeignEncodingOf("\xFF"), nullptr);
    EXPECT_EQ(Json::ForeignEncodingOf(""), nullptr);
}

// What the reader hands out stays valid while the source moves on beneath it.
TEST(JsonPullReader, NamesPathsAndValuesOutlastTheWindow)
{
    std::string big = "[";
    for (int i = 0; i < 50'000; ++i)
        big += i == 0 ? "1.5" : ",1.5";
    big += "]";
    const std::string text = R"({"first":)" + big + R"(,"second":{"inner":)" + big
                             + R"(,"v":{"x":[1,{"y":2}]},"bad":"z"}})";
    ForEachDelivery(text, [&](JsonPullReader &reader) {
        reader.BeginObject();
        std::string_view name;
        ASSERT_TRUE(reader.NextMember(name));
        reader.Skip();
        EXPECT_EQ(name, "first");
        ASSERT_TRUE(reader.NextMember(name));
        reader.BeginObject();
        std::string_view inner;
        ASSERT_TRUE(reader.NextMember(inner));
        reader.Skip();
        EXPECT_EQ(name, "second");
        EXPECT_EQ(inner, "inner");
        ASSERT_TRUE(reader.NextMember(inner));
        EXPECT_EQ(reader.ReadValue(), Json::Parse(std::string_view(R"({"x":[1,{"y":2}]})")));
        ASSERT_TRUE(reader.NextMember(inner));
        EXPECT_THAT([&] { reader.ReadInt32(); },
                    ThrowsMessage<JsonError>(
                        StrEq("The JSON value at $.second.bad must be an integer, not a string.")));
    });
}

// A value read as a tree is refused while it arrives once it could not fit in what may be kept.
TEST(JsonPullReader, AValueTooLargeToKeepIsRefusedWhileItArrives)
{
    std::string text = "[";
    for (int i = 0; i < 1'000'000; ++i)
        text += i == 0 ? "{}" : ",{}";
    text += "]";
    Qv::TestSupport::ChunkedFileReader source(text, text.size());
    JsonPullReader reader(source);
    reader.LimitKeptBytes(std::size_t(1) << 20);
    EXPECT_THROW(reader.ReadValue(), InvalidDataError);
    EXPECT_LT(source.Given(), text.size() / 4);
}

TEST(JsonPullReader, KindAndRangeErrorsNameThePath)
{
    const std::string text = R"({"A":[1,"x",2.5,4294967296],"B":{"C":true}})";
    struct Case
    {
        const char *label;
        std::function<void(JsonPullReader &)> read;
        const char *message;
    };
    const auto to = [](JsonPullReader &reader, std::string_view member, int element) {
        reader.BeginObject();
        std::string_view name;
        while (reader.NextMember(name)) {
            if (name != member) {
                reader.Skip();
                continue;
            }
            reader.BeginArray();
            for (int i = 0; i <= element; ++i) {
                reader.NextElement();
                if (i < element)
                    reader.Skip();
            }
            return;
        }
    };
    const Case cases[] = {
        {"string as int", [&](JsonPullReader &r) { to(r, "A", 1), r.ReadInt32(); },
         "The JSON value at $.A[1] must be an integer, not a string."},
        {"fraction as int", [&](JsonPullReader &r) { to(r, "A", 2), r.ReadInt32(); },
         "The JSON value at $.A[2] must be an integer, not a number."},
        {"beyond 32 bits", [&](JsonPullReader &r) { to(r, "A", 3), r.ReadInt32(); },
         "The JSON number at $.A[3] is outside the range of a 32-bit integer."},
        {"int as string", [&](JsonPullReader &r) { to(r, "A", 0), r.ReadString(); },
         "The JSON value at $.A[0] must be a string, not an integer."},
        {"object as array",
         [](JsonPullReader &r) {
             r.BeginObject();
             std::string_view name;
             r.NextMember(name);
             r.Skip();
             r.NextMember(name);
             r.BeginArray();
         },
         "The JSON value at $.B must be an array, not an object."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        JsonPullReader reader(text);
        EXPECT_THAT([&] { c.read(reader); }, ThrowsMessage<JsonError>(StrEq(c.message)));
    }
}

TEST(JsonPullReader, ReadsValuesAsTheStrictReadersDo)
{
    JsonPullReader reader(
        R"({"i":-2147483648,"d":1E-05,"s":"Z\u00fcrich","e":"","n":null,"v":{"x":[1,{"y":2}]},"t":"00:00:01","g":"0F8FAD5B-D9CB-469F-A165-70867728950E","w":"2000-01-01"})");
    reader.BeginObject();
    std::string_view name;
    ASSERT_TRUE(reader.NextMember(name));
    EXPECT_EQ(name, "i");
    EXPECT_EQ(reader.ReadInt32(), INT32_MIN);
    reader.NextMember(name);
    EXPECT_EQ(reader.ReadDouble(), 1e-5);
    reader.NextMember(name);
    EXPECT_EQ(reader.ReadString(), QStringLiteral("Z\u00fcrich"));
    reader.NextMember(name);
    const QString empty = reader.ReadString();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    reader.NextMember(name);
    EXPECT_FALSE(reader.ReadNullableString().has_value());
    reader.NextMember(name);
    EXPECT_EQ(reader.ReadValue(), Json::Parse(std::string_view(R"({"x":[1,{"y":2}]})")));
    reader.NextMember(name);
    EXPECT_EQ(reader.ReadTimeSpan().count(), DateTime::TicksPerSecond);
    reader.NextMember(name);
    EXPECT_EQ(reader.ReadGuid(), QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e"));
    reader.NextMember(name);
    EXPECT_EQ(reader.ReadDateTime(), DateTime(2000, 1, 1));
    EXPECT_FALSE(reader.NextMember(name));
    EXPECT_NO_THROW(reader.ReadEnd());
}

TEST(JsonPullReader, StringsDecodeIntoCallerRoomAndEscapedNamesReadDecoded)
{
    JsonPullReader reader(R"({"\u0041b":"x\ud83d\ude00y"})");
    reader.BeginObject();
    std::string_view name;
    ASSERT_TRUE(reader.NextMember(name));
    EXPECT_EQ(name, "Ab");
    std::u16string room;
    const qsizetype count = reader.ReadStringInto([&](qsizetype n) {
        room.resize(std::size_t(n));
        return room.data();
    });
    room.resize(std::size_t(count));
    EXPECT_EQ(room, u"x\U0001F600y");
}

TEST(JsonPullReader, LongMemberNamesAreCutInPaths)
{
    const std::string longName(300, 'n');
    const std::string text = "{\"" + longName + "\":\"x\"}";
    JsonPullReader reader(text);
    reader.BeginObject();
    std::string_view name;
    reader.NextMember(name);
    EXPECT_EQ(reader.Path(), "$." + std::string(100, 'n') + "...");
    EXPECT_THAT([&] { reader.ReadBool(); },
                ThrowsMessage<JsonError>(HasSubstr(std::string(100, 'n') + "... must be")));
}

TEST(JsonPullReader, RootIntegersAreFoundOnlyAtTheTopLevel)
{
    const std::pair<const char *, std::optional<std::int32_t>> cases[] = {
        {R"({"SchemaVersion":2})", 2},
        {R"({"A":{"SchemaVersion":1},"B":[1,2],"SchemaVersion":0})", 0},
        {R"({"A":{"SchemaVersion":1}})", std::nullopt},
        {R"({"SchemaVersion":"2"})", std::nullopt},
        {R"({"SchemaVersion":2.0})", std::nullopt},
        {R"({"SchemaVersion":2e0})", std::nullopt},
        {R"({"SchemaVersion":4294967296})", std::nullopt},
        {R"({"SchemaVersion":-7})", -7},
        {R"({"schemaversion":2})", std::nullopt},
        {R"({"Schema\u0056ersion":3})", 3},
        {R"({"SchemaVersion":null,"SchemaVersion":2})", std::nullopt},
        {"[]", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Json::TryReadRootInt32(text, "SchemaVersion"), expected);
    }
    EXPECT_THROW(Json::TryReadRootInt32(R"({"A":[1,}],"SchemaVersion":2})", "SchemaVersion"),
                 JsonError);
}

TEST(JsonPullReader, AStopEndsTheReadingWithinAFewThousandSteps)
{
    std::string text = "[";
    for (int i = 0; i < 100000; ++i)
        text += i == 0 ? "{\"a\":0}" : ",{\"a\":0}";
    text += "]";
    std::stop_source stop;
    JsonPullReader reader(text);
    reader.StopWhen(stop.get_token());
    reader.BeginArray();
    int read = 0;
    try {
        while (reader.NextElement()) {
            reader.Skip();
            if (++read == 10)
                stop.request_stop();
        }
        ADD_FAILURE() << "the whole array was read";
    } catch (const OperationCanceledError &) {
        EXPECT_LT(read, 10 + 10000);
    }
}
