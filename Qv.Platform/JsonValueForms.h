#pragma once

#include "DateTime.h"
#include "JsonReader.h"
#include "TimeSpan.h"

#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>
#include <string_view>

namespace Qv::Platform::Json {

// The text forms of the plain values the program's JSON files hold beside numbers and strings.

// Civil date-times are DateTime::ToIsoStringWithZone and DateTime::TryParseIsoWithZone.

// "[-][d.]hh:mm:ss[.fffffff]": days only when there are whole days, seven fraction digits only
// when the fraction is not zero.
QString FormatTimeSpan(TimeSpan value);
// The written form; the fraction may have 1 to 7 digits. Anything else gives nothing.
std::optional<TimeSpan> TryParseTimeSpan(QStringView text);

// 36 characters: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-".
QString FormatGuid(const QUuid &value);
// Exactly the written form, hexadecimal digits in either case; nothing else (no braces).
std::optional<QUuid> TryParseGuid(QStringView text);

// JsonError: The JSON string "<text>" at <path> is not a valid <form>. The text is quoted
// abbreviated (see QuoteForMessage).
[[noreturn]] void ThrowInvalidForm(std::string_view path, const char *form, QStringView text);

// Strict readers of parsed values: a string in the form, else JsonError naming path.
// ReadDateTime reads with DateTime::TryParseIsoWithZone.
DateTime ReadDateTime(const Value &value, std::string_view path);
TimeSpan ReadTimeSpan(const Value &value, std::string_view path);
QUuid ReadGuid(const Value &value, std::string_view path);

} // namespace Qv::Platform::Json
