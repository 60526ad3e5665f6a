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
    return Parse(Platform::Json::ReadNullableString(value, path).value_or(QString()));
}

DateTimeUTC DateTimeUTCJsonConverter::Parse(QStringView text)
{
    try {
        return DateTimeUTC::Parse(text);
    } catch (const Platform::Exception &) {
        throw Platform::JsonError(QStringLiteral("Could not parse %1 as a DateTimeUTC timestamp.")
                                      .arg(Platform::Json::QuoteForMessage(text)),
                                  std::current_exception());
    }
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
