#pragma once

#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of a DateTimeUTC: one string in its text form.
class DateTimeUTCJsonConverter final
{
public:
    DateTimeUTCJsonConverter() = delete;

    static Platform::Json::Value Write(const DateTimeUTC &value);
    // Reads a string (null reads as empty text) through DateTimeUTC::Parse; text it refuses gives
    // JsonError "Could not parse "<text>" as a DateTimeUTC timestamp." with the cause attached.
    // Any other kind of value gives JsonError naming the path.
    static DateTimeUTC Read(const Platform::Json::Value &value, std::string_view path = "$");
    // The text form read as Read reads a string; the message quotes at most 100 characters.
    static DateTimeUTC Parse(QStringView text);
};

} // namespace Qv::SwissEphemeris::JsonConverters

namespace Qv::SwissEphemeris {

// Lets nlohmann convert DateTimeUTC members through the converter.
void to_json(Platform::Json::Value &json, const DateTimeUTC &value);
void from_json(const Platform::Json::Value &json, DateTimeUTC &value);

} // namespace Qv::SwissEphemeris
