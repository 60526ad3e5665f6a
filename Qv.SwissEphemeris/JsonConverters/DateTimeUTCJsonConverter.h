#pragma once

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of a DateTimeUTC: one string in its text form.
class DateTimeUTCJsonConverter final
{
public:
    DateTimeUTCJsonConverter() = delete;

    static Platform::Json::Value Write(const DateTimeUTC &value);
    // Reads a string (null reads as empty text) through DateTimeUTC::Parse; text it refuses gives
    // JsonError "Could not parse "<text>" at <path> as a DateTimeUTC timestamp." with the cause
    // attached. Any other kind of value gives JsonError naming the path.
    static DateTimeUTC Read(const Platform::Json::Value &value, std::string_view path = "$");
    // The text form at path read as Read reads a string; the message quotes at most 100
    // characters.
    static DateTimeUTC Parse(QStringView text, std::string_view path);
    // As above, with the path asked of pathOf only when the text is refused.
    template<typename PathOf>
    requires std::is_invocable_r_v<std::string, PathOf>
    static DateTimeUTC Parse(QStringView text, PathOf pathOf)
    {
        try {
            return DateTimeUTC::Parse(text);
        } catch (const Platform::Exception &) {
            Refuse(text, pathOf());
        }
    }

private:
    // Throws the JsonError of a refused text with the error being handled as its cause.
    [[noreturn]] static void Refuse(QStringView text, std::string_view path);
};

} // namespace Qv::SwissEphemeris::JsonConverters

namespace Qv::SwissEphemeris {

// Lets nlohmann convert DateTimeUTC members through the converter.
void to_json(Platform::Json::Value &json, const DateTimeUTC &value);
void from_json(const Platform::Json::Value &json, DateTimeUTC &value);

} // namespace Qv::SwissEphemeris
