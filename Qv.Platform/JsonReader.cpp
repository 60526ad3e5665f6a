#include "JsonReader.h"

#include "DisplayText.h"
#include "Exceptions.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qv::Platform::Json {

namespace {

[[noreturn]] void Fail(std::string_view path, const char *expected, const Value &value)
{
    ThrowKindError(path, expected, KindName(value));
}

[[noreturn]] void FailRange(std::string_view path, const char *what)
{
    ThrowRangeError(path, what);
}

bool AsciiEqualIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Room for the parser's own words around what it quotes.
constexpr qsizetype MaxParserMessageChars = 300;

struct TextPosition
{
    std::size_t Line;
    std::size_t Column;
};

// The line and column (both from 1) of the last byte the parser read, of consumed in all; at
// the end of the text, of the place just after it. Columns count bytes, as the parser does.
TextPosition PositionAfter(std::string_view text, std::size_t consumed)
{
    const std::size_t at = std::min(consumed > 0 ? consumed - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t lineFeeds = std::size_t(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastLineFeed = before.rfind('\n');
    const std::size_t lineStart = lastLineFeed == std::string_view::npos ? 0 : lastLineFeed + 1;
    return {lineFeeds + 1, at - lineStart + 1};
}

} // namespace

namespace {

// One pass over the text, refusing nesting deeper than maxDepth and NUL bytes (the parser would
// take a NUL for the end of the text and ignore what follows it). It follows strings as the
// parser does, so on text that the parser accepts it counts the same depth; other text fails in
// the parser anyway. A parser callback would do the same at many times the cost of the parse.
void CheckDepthAndNul(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            throw JsonError(
                QStringLiteral("The JSON text is malformed: it holds a NUL byte at offset %1.")
                    .arg(i));
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                throw JsonError(
                    QStringLiteral("The JSON text is nested deeper than %1 levels.").arg(maxDepth));
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
}

} // namespace

Value Parse(std::string_view utf8, int maxDepth)
{
    CheckDepthAndNul(utf8, maxDepth);
    // Our own sentence first, with the place in words; the parser's text follows for the log (it
    // quotes what it last read, which can be a whole value).
    const auto parserText = [](const nlohmann::json::exception &e) {
        return AbbreviateForMessage(QString::fromUtf8(e.what()), MaxParserMessageChars);
    };
    try {
        return Value::parse(utf8.begin(), utf8.end(), nullptr, true, false);
    } catch (const nlohmann::json::parse_error &e) {
        const TextPosition at = PositionAfter(utf8, e.byte);
        throw JsonError(QStringLiteral("The JSON text is malformed at line %1, column %2. %3")
                            .arg(at.Line)
                            .arg(at.Column)
                            .arg(parserText(e)));
    } catch (const nlohmann::json::exception &e) {
        // A number too large for a double ("1e400"): the parser names no place.
        throw JsonError(QStringLiteral("The JSON text is malformed. %1").arg(parserText(e)));
    }
}

Value Parse(const QByteArray &utf8, int maxDepth)
{
    return Parse(std::string_view(utf8.constData(), std::size_t(utf8.size())), maxDepth);
}

std::string Member(std::string_view path, std::string_view name)
{
    std::string result(path);
    result += '.';
    result += name;
    return result;
}

std::string Index(std::string_view path, std::size_t index)
{
    std::string result(path);
    result += '[';
    result += std::to_string(index);
    result += ']';
    return result;
}

const char *KindName(const Value &value)
{
    switch (value.type()) {
    case Value::value_t::null:
        return "null";
    case Value::value_t::object:
        return "an object";
    case Value::value_t::array:
        return "an array";
    case Value::value_t::string:
        return "a string";
    case Value::value_t::boolean:
        return "a boolean";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
        return "an integer";
    case Value::value_t::number_float:
        return "a number";
    default:
        return "an unsupported value";
    }
}

void ThrowKindError(std::string_view path, const char *expected, const char *actualKind)
{
    throw JsonError(QStringLiteral("The JSON value at %1 must be %2, not %3.")
                        .arg(QString::fromUtf8(path.data(), qsizetype(path.size())),
                             QString::fromLatin1(expected), QString::fromLatin1(actualKind)));
}

void ThrowRangeError(std::string_view path, const char *what)
{
    throw JsonError(QStringLiteral("The JSON number at %1 is outside the range of %2.")
                        .arg(QString::fromUtf8(path.data(), qsizetype(path.size())),
                             QString::fromLatin1(what)));
}

QString AbbreviateForMessage(QStringView text, qsizetype maxChars)
{
    return Abbreviate(text, maxChars);
}

QString QuoteForMessage(QStringView text, qsizetype maxChars)
{
    return QLatin1Char('"') + AbbreviateForMessage(text, maxChars) + QLatin1Char('"');
}

const Value &RequireObject(const Value &value, std::string_view path)
{
    if (!value.is_object())
        Fail(path, "an object", value);
    return value;
}

const Value &RequireArray(const Value &value, std::string_view path)
{
    if (!value.is_array())
        Fail(path, "an array", value);
    return value;
}

std::int64_t ReadInt64(const Value &value, std::string_view path)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            FailRange(path, "a 64-bit integer");
        return std::int64_t(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    Fail(path, "an integer", value);
}

std::int32_t ReadInt32(const Value &value, std::string_view path)
{
    if (!value.is_number_integer())
        Fail(path, "an integer", value);
    // Checked here rather than through ReadInt64, which would name the 64-bit range.
    const bool fits
        = value.is_number_unsigned()
              ? value.get<std::uint64_t>()
                    <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
              : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min()
                    && value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits)
        FailRange(path, "a 32-bit integer");
    return std::int32_t(value.get<std::int64_t>());
}

double ReadDouble(const Value &value, std::string_view path)
{
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_number_unsigned())
        return double(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return double(value.get<std::int64_t>());
    Fail(path, "a number", value);
}

bool ReadBool(const Value &value, std::string_view path)
{
    if (!value.is_boolean())
        Fail(path, "a boolean", value);
    return value.get<bool>();
}

QString ReadString(const Value &value, std::string_view path)
{
    if (!value.is_string())
        Fail(path, "a string", value);
    const auto &s = value.get_ref<const std::string &>();
    QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    // An empty string stays distinct from null (no text).
    if (text.isNull())
        text = QString(QLatin1String(""));
    return text;
}

std::optional<QString> ReadNullableString(const Value &value, std::string_view path)
{
    if (value.is_null())
        return std::nullopt;
    return ReadString(value, path);
}

const Value *FindMember(const Value &object, std::string_view name)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(std::string(name));
    return it == object.end() ? nullptr : &*it;
}

const Value *FindMemberIgnoreCase(const Value &object, std::string_view name)
{
    if (!object.is_object())
        return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (AsciiEqualIgnoreCase(it.key(), name))
            return &it.value();
    }
    return nullptr;
}

} // namespace Qv::Platform::Json
