#include "DateTimeUTCJsonConverter.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::SwissEphemeris::JsonConverters {

Platform::Json::Value DateTimeUTCJsonConverter::Write(const DateTimeUTC &value)
{
    return value.ToString().toStdString();
}

DateTimeUTC DateTimeUTCJsonConverter::Read(const Platform::Json::Value &value,
                                           std::string_view path)
{
    return Parse(Platform::Json::ReadNullableString(value, path).value_or(QString()), path);
}

DateTimeUTC DateTimeUTCJsonConverter::Parse(QStringView text, std::string_view path)
{
    return Parse(text, [path] { return std::string(path); });
}

void DateTimeUTCJsonConverter::Refuse(QStringView text, std::string_view path)
{
    throw Platform::JsonError(QStringLiteral("Could not parse %1 at %2 as a DateTimeUTC timestamp.")
                                  .arg(Platform::Json::QuoteForMessage(text),
                                       QString::fromUtf8(path.data(), qsizetype(path.size()))),
                              std::current_exception());
}

} // namespace Qv::SwissEphemeris::JsonConverters

namespace Qv::SwissEphemeris {

void to_json(Platform::Json::Value &json, const DateTimeUTC &value)
{
    json = JsonConverters::DateTimeUTCJsonConverter::Write(value);
}

void from_json(const Platform::Json::Value &json, DateTimeUTC &value)
{
    value = JsonConverters::DateTimeUTCJsonConverter::Read(json);
}

} // namespace Qv::SwissEphemeris
