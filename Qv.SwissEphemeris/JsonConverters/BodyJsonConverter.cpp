#include "BodyJsonConverter.h"

#include "Internal/MemberTokenReader.h"

#include <Qv.SwissEphemeris/BodyTypeResolver.h>

#include <algorithm>
#include <array>

namespace Qv::SwissEphemeris::JsonConverters {

namespace Json = Platform::Json;

namespace {

Json::Value TextOrNull(const QString &text)
{
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}

constexpr std::array<std::string_view, 4> MemberNames{"Nbr", "BodyType", "Name", "ShortName"};

bool IsMember(std::string_view name)
{
    return std::find(MemberNames.begin(), MemberNames.end(), name) != MemberNames.end();
}

// The members read so far; absent ones stay as a body without them reads.
struct BodyMembers
{
    std::int32_t Nbr = 0;
    std::int32_t StoredType = 0;
    QString Name = QStringLiteral("");
    QString ShortName = QStringLiteral("");

    void Read(const std::string &key, const Json::Value &value, std::string_view path)
    {
        const std::string memberPath = Json::Member(path, key);
        if (key == "Nbr")
            Nbr = Json::ReadInt32(value, memberPath);
        else if (key == "BodyType")
            StoredType = Json::ReadInt32(value, memberPath);
        else if (key == "Name")
            Name = Json::ReadNullableString(value, memberPath).value_or(QString());
        else if (key == "ShortName")
            ShortName = Json::ReadNullableString(value, memberPath).value_or(QString());
    }

    Body Result() const
    {
        return Body(Nbr, Name, ShortName,
                    BodyTypeResolver::Resolve(Nbr, static_cast<BodyType>(StoredType)),
                    BodyTypeResolver::GoesRetrograde(Nbr));
    }
};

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
    BodyMembers members;
    for (auto it = value.begin(); it != value.end(); ++it)
        members.Read(it.key(), it.value(), path);
    return members.Result();
}

Body BodyJsonConverter::Parse(std::string_view utf8)
{
    BodyMembers members;
    Internal::MemberTokenReader::ReadObject(
        utf8, "Body", IsMember, [&members](const std::string &name, const Json::Value &value) {
            members.Read(name, value, "$");
        });
    return members.Result();
}

} // namespace Qv::SwissEphemeris::JsonConverters
