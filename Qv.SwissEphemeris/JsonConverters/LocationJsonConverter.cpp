#include "LocationJsonConverter.h"

namespace Qv::SwissEphemeris::JsonConverters {

namespace Json = Platform::Json;

namespace {

Json::Value TextOrNull(const QString &text)
{
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}

} // namespace

Json::Value LocationJsonConverter::Write(const Location *location)
{
    if (!location)
        return nullptr;
    Json::Value object = Json::Value::object();
    object["Name"] = TextOrNull(location->Name());
    object["TimeZoneId"] = TextOrNull(location->TimeZoneId());
    object["Latitude"] = location->Latitude();
    object["Longitude"] = location->Longitude();
    object["Height"] = location->Height();
    return object;
}

std::shared_ptr<Location> LocationJsonConverter::Read(const Json::Value &value,
                                                      std::string_view path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireObject(value, path);
    QString name;
    QString timeZoneId;
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        if (key == "Name")
            name = Json::ReadNullableString(it.value(), memberPath).value_or(QString());
        else if (key == "TimeZoneId")
            timeZoneId = Json::ReadNullableString(it.value(), memberPath).value_or(QString());
        else if (key == "Latitude")
            latitude = Json::ReadDouble(it.value(), memberPath);
        else if (key == "Longitude")
            longitude = Json::ReadDouble(it.value(), memberPath);
        else if (key == "Height")
            height = Json::ReadDouble(it.value(), memberPath);
    }
    return std::make_shared<Location>(name, timeZoneId, latitude, longitude, height);
}

} // namespace Qv::SwissEphemeris::JsonConverters
