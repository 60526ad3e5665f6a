#include "BodyPositionJsonConverter.h"

#include <Qv.Platform/Exceptions.h>

#include <array>
#include <limits>
#include <optional>

namespace Qv::SwissEphemeris::JsonConverters {

namespace Json = Platform::Json;

namespace {

enum Member {
    BodyNbr,
    Longitude,
    Latitude,
    Distance,
    LongitudeSpeed,
    LatitudeSpeed,
    DistanceSpeed
};
constexpr std::array<const char *, 7> MemberNames{"BodyNbr",      "Longitude",      "Latitude",
                                                  "Distance",     "LongitudeSpeed", "LatitudeSpeed",
                                                  "DistanceSpeed"};

std::optional<Member> MemberOf(std::string_view name)
{
    for (std::size_t i = 0; i < MemberNames.size(); ++i)
        if (name == MemberNames[i])
            return static_cast<Member>(i);
    return std::nullopt;
}

[[noreturn]] void FailNumber(Member member, const char *found)
{
    throw Platform::FormatError(QStringLiteral("The BodyPosition member \"%1\" must be %2, not %3.")
                                    .arg(QLatin1String(MemberNames[member]),
                                         member == BodyNbr ? QStringLiteral("a 32-bit integer")
                                                           : QStringLiteral("a number"),
                                         QLatin1String(found)));
}

struct Values
{
    std::int32_t Nbr = 0;
    std::array<double, 6> Numbers{};

    void SetInteger(Member member, long double value, bool integral)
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

    BodyPosition Result() const
    {
        return BodyPosition(Nbr, Numbers[0], Numbers[1], Numbers[2], Numbers[3], Numbers[4],
                            Numbers[5]);
    }
};

// Follows the tokens of one object: depth 1 is the object's own members.
class Reader final
{
public:
    using number_integer_t = Json::Value::number_integer_t;
    using number_unsigned_t = Json::Value::number_unsigned_t;
    using number_float_t = Json::Value::number_float_t;
    using string_t = Json::Value::string_t;
    using binary_t = Json::Value::binary_t;

    bool null() { return Scalar("null"); }
    bool boolean(bool) { return Scalar("a Boolean"); }
    bool number_integer(number_integer_t v) { return Number(static_cast<long double>(v), true); }
    bool number_unsigned(number_unsigned_t v) { return Number(static_cast<long double>(v), true); }
    bool number_float(number_float_t v, const string_t &) { return Number(v, false); }
    bool string(string_t &) { return Scalar("a string"); }
    bool binary(binary_t &) { return Scalar("binary data"); }

    bool start_object(std::size_t)
    {
        if (m_Depth == 0 && m_Started)
            Fail();
        if (m_Depth == 1)
            CheckNotKnown("an object");
        m_Started = true;
        ++m_Depth;
        return true;
    }
    bool end_object()
    {
        --m_Depth;
        ValueEnded();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (m_Depth == 0)
            Fail();
        if (m_Depth == 1)
            CheckNotKnown("an array");
        ++m_Depth;
        return true;
    }
    bool end_array()
    {
        --m_Depth;
        ValueEnded();
        return true;
    }
    bool key(string_t &name)
    {
        if (m_Depth == 1) {
            m_Key = name;
            m_Known = MemberOf(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error)
    {
        if (m_Depth >= 1 && m_Key && !m_Known)
            throw Platform::JsonError(
                QStringLiteral("The unknown BodyPosition member \"%1\" has an incomplete value.")
                    .arg(QString::fromStdString(*m_Key)));
        throw Platform::JsonError(QString::fromUtf8(error.what()));
    }

    const Values &Result() const { return m_Values; }

private:
    [[noreturn]] static void Fail()
    {
        throw Platform::JsonError(QStringLiteral("A BodyPosition must be one JSON object."));
    }
    void CheckNotKnown(const char *found)
    {
        if (m_Known)
            FailNumber(*m_Known, found);
    }
    bool Scalar(const char *found)
    {
        if (m_Depth == 0)
            Fail();
        if (m_Depth == 1)
            CheckNotKnown(found);
        ValueEnded();
        return true;
    }
    bool Number(long double value, bool integral)
    {
        if (m_Depth == 0)
            Fail();
        if (m_Depth == 1 && m_Known)
            m_Values.SetInteger(*m_Known, value, integral);
        ValueEnded();
        return true;
    }
    // A member's value is complete once the reader is back at the object's own level.
    void ValueEnded()
    {
        if (m_Depth == 1) {
            m_Key.reset();
            m_Known.reset();
        }
    }

    int m_Depth = 0;
    bool m_Started = false;
    std::optional<std::string> m_Key;
    std::optional<Member> m_Known;
    Values m_Values;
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
        const auto member = MemberOf(it.key());
        if (!member)
            continue;
        const Json::Value &v = it.value();
        if (v.is_number_integer())
            values.SetInteger(*member, static_cast<long double>(v.get<std::int64_t>()), true);
        else if (v.is_number_unsigned())
            values.SetInteger(*member, static_cast<long double>(v.get<std::uint64_t>()), true);
        else if (v.is_number_float())
            values.SetInteger(*member, v.get<double>(), false);
        else
            FailNumber(*member, Json::KindName(v));
    }
    return values.Result();
}

BodyPosition BodyPositionJsonConverter::Parse(std::string_view utf8)
{
    Reader reader;
    Json::Value::sax_parse(utf8, &reader);
    return reader.Result().Result();
}

} // namespace Qv::SwissEphemeris::JsonConverters
