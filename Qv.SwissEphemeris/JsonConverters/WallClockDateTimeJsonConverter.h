#pragma once

#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/JsonReader.h>

namespace Qv::SwissEphemeris::JsonConverters {

// The JSON form of a plain wall-clock date-time (a natal date-time, a study's range).
class WallClockDateTimeJsonConverter final
{
public:
    WallClockDateTimeJsonConverter() = delete;

    // ISO 8601 text without a zone designator ("2024-03-05T07:08:09.5"); the kind is dropped.
    static Platform::Json::Value Write(const Platform::DateTime &value);
    // An ISO 8601 date-time string of Unspecified kind; with "Z" or an offset, the clock time as
    // written. Anything else gives JsonError "The JSON value is not a date and time.".
    static Platform::DateTime Read(const Platform::Json::Value &value);
};

} // namespace Qv::SwissEphemeris::JsonConverters
