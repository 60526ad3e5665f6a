#include "BodyJsonConverter.h"

#include <Qv.SwissEphemeris/BodyTypeResolver.h>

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

Json::Value BodyJsonConverter::Write(const Body &body)
{
    Json::Value object = Json::Value::object();
    object["Nbr"] = body.Nbr();
    object["Name"] = TextOrNull(body.Name());
    object["ShortName"] = TextOrNull(body.ShortName());
    object["BodyType"] = static_cast<std::int32_t>(body.BodyType());
    return object;
}

Body BodyJsonConverter::Read(const Json::Value &value, std::string_view path)
{
    Json::RequireObject(value, path);
    std::int32_t nbr = 0;
    std::int32_t storedType = 0;
    QString name = QStringLiteral("");
    QString shortName = QStringLiteral("");
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        if (key == "Nbr")
            nbr = Json::ReadInt32(it.value(), memberPath);
        else if (key == "BodyType")
            storedType = Json::ReadInt32(it.value(), memberPath);
        else if (key == "Name")
            name = Json::ReadNullableString(it.value(), memberPath).value_or(QString());
        else if (key == "ShortName")
            shortName = Json::ReadNullableString(it.value(), memberPath).value_or(QString());
    }
    return Body(nbr, name, shortName,
                BodyTypeResolver::Resolve(nbr, static_cast<BodyType>(storedType)),
                BodyTypeResolver::GoesRetrograde(nbr));
}

} // namespace Qv::SwissEphemeris::JsonConverters
