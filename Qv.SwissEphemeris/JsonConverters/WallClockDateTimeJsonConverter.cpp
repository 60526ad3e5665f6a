#include "WallClockDateTimeJsonConverter.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::SwissEphemeris::JsonConverters {

Platform::Json::Value WallClockDateTimeJsonConverter::Write(const Platform::DateTime &value)
{
    return value.ToIsoString().toStdString();
}

Platform::DateTime WallClockDateTimeJsonConverter::Read(const Platform::Json::Value &value)
{
    if (value.is_string()) {
        const auto &text = value.get_ref<const std::string &>();
        if (const auto parsed = Platform::DateTime::TryParseIso(QString::fromStdString(text)))
            return *parsed;
    }
    throw Platform::JsonError(QStringLiteral("The JSON value is not a date and time."));
}

} // namespace Qv::SwissEphemeris::JsonConverters
