#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Qv::Platform::Json {

using Value = nlohmann::ordered_json;

// Deep enough for every file the program writes, shallow enough to stop stack exhaustion.
inline constexpr int DefaultMaxDepth = 64;

// Receives what a reader repairs or leaves out of a document it still accepts; may be empty.
using WarningSink = std::function<void(const QString &message)>;

// Parses UTF-8 JSON text; malformed text or nesting deeper than maxDepth raise JsonError.
Value Parse(std::string_view utf8, int maxDepth = DefaultMaxDepth);
Value Parse(const QByteArray &utf8, int maxDepth = DefaultMaxDepth);

// Path helpers for messages: Member("$.A", "B") gives "$.A.B", Index("$.A", 2) gives "$.A[2]".
std::string Member(std::string_view path, std::string_view name);
std::string Index(std::string_view path, std::size_t index);

// Strict readers: the value must have the kind asked for (and fit it), else JsonError naming path.
const Value &RequireObject(const Value &value, std::string_view path);
const Value &RequireArray(const Value &value, std::string_view path);
std::int32_t ReadInt32(const Value &value, std::string_view path);
std::int64_t ReadInt64(const Value &value, std::string_view path);
double ReadDouble(const Value &value, std::string_view path);
bool ReadBool(const Value &value, std::string_view path);
QString ReadString(const Value &value, std::string_view path);
// Null reads as nullopt; any other kind but a string fails.
std::optional<QString> ReadNullableString(const Value &value, std::string_view path);

// The member of an object with exactly this name, or nullptr.
const Value *FindMember(const Value &object, std::string_view name);
// The first member whose name matches without regard to ASCII case, or nullptr.
const Value *FindMemberIgnoreCase(const Value &object, std::string_view name);

// JsonError: The JSON value at <path> must be <expected>, not <actualKind>.
[[noreturn]] void ThrowKindError(std::string_view path, const char *expected,
                                 const char *actualKind);
// JsonError: The JSON number at <path> is outside the range of <what>.
[[noreturn]] void ThrowRangeError(std::string_view path, const char *what);

// The JSON kind as a word for messages ("string", "number", ...).
const char *KindName(const Value &value);

// Text from a file as messages quote it: in double quotes, cut to its first maxChars characters
// and "..." when longer, so that a huge value never fills a dialog or the log.
QString QuoteForMessage(QStringView text, qsizetype maxChars = 100);
// The same cut without the quotes.
QString AbbreviateForMessage(QStringView text, qsizetype maxChars = 100);

} // namespace Qv::Platform::Json
