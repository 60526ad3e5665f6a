#include "BodyPositionJsonConverter.h"

#include "Internal/MemberTokenReader.h"

#include <Qv.Platform/Exceptions.h>

#include <array>
#include <limits>
#include <optional>

namespace Qv::SwissEphemeris::JsonConverters {

namespace Json = Platform::Json;

namespace {

enum PositionMember {
    BodyNbr,
    Longitude,
    Latitude,
    Distance,
    LongitudeSpeed,
    LatitudeSpeed,
    DistanceSpeed
};
constexpr std::array<const char *, 7> PositionMemberNames{
    "BodyNbr",        "Longitude",     "Latitude",     "Distance",
    "LongitudeSpeed", "LatitudeSpeed", "DistanceSpeed"};

std::optional<PositionMember> MemberOf(std::string_view name)
{
    for (std::size_t i = 0; i < PositionMemberNames.size(); ++i)
        if (name == PositionMemberNames[i])
            return static_cast<PositionMember>(i);
    return std::nullopt;
}

[[noreturn]] void FailNumber(PositionMember member, const char *found)
{
    throw Platform::FormatError(QStringLiteral("The BodyPosition member \"%1\" must be %2, not %3.")
                                    .arg(QLatin1String(PositionMemberNames[member]),
                                         member == BodyNbr ? QStringLiteral("a 32-bit integer")
                                                           : QStringLiteral("a number"),
                                         QLatin1String(found)));
}

struct Values
{
    std::int32_t Nbr = 0;
    std::array<double, 6> Numbers{};

    void Read(PositionMember member, const Json::Value &v)
    {
        if (v.is_number_integer())
            Set(member, static_cast<long double>(v.get<std::int64_t>()), true);
        else if (v.is_number_unsigned())
            Set(member, static_cast<long double>(v.get<std::uint64_t>()), true);
        else if (v.is_number_float())
            Set(member, v.get<double>(), false);
        else
            FailNumber(member, Json::KindName(v));
    }

    BodyPosition Result() const
    {
        return BodyPosition(Nbr, Numbers[0], Numbers[1], Numbers[2], Numbers[3], Numbers[4],
                            Numbers[5]);
    }

private:
    void Set(PositionMember member, long double value, bool integral)
    {
        if (member == BodyNbr) {
            if (!integral || value < std::numeric_limits<std::int32_t>::min()
                || value > std::numeric_limits<std::int32_t>::max())
                FailNumber(member, integral ? "a number out of range" : "a fraction");
            Nbr = static_cast<std::int32_t>(value);
        } else {
            Numbers[member - 1] = static_cast<double>(value);
        }
    }
};

} // namespace

Json::Value BodyPositionJsonConverter::Write(const BodyPosition &position)
{
    Json::Value object = Json::Value::object();
    object["BodyNbr"] = position.BodyNbr();
    object["Longitude"] = position.Longitude();
    object["Latitude"] = position.Latitude();
    object["Distance"] = position.Distance();
    object["LongitudeSpeed"] = position.LongitudeSpeed();
    object["LatitudeSpeed"] = position.LatitudeSpeed();
    object["DistanceSpeed"] = position.DistanceSpeed();
    return object;
}

BodyPosition BodyPositionJsonConverter::Read(const Json::Value &value, std::string_view path)
{
    Json::RequireObject(value, path);
    Values values;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (const auto member = MemberOf(it.key()))
            values.Read(*member, it.value());
    }
    return values.Result();
}

BodyPosition BodyPositionJsonConverter::Parse(std::string_view utf8)
{
    Values values;
    Internal::MemberTokenReader::ReadObject(
        utf8, "BodyPosition", [](std::string_view name) { return MemberOf(name).has_value(); },
        [&values](const std::string &name, const Json::Value &value) {
            values.Read(*MemberOf(name), value);
        });
    return values.Result();
}

} // namespace Qv::SwissEphemeris::JsonConverters
