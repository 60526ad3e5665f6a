#include "AmbiguousTimeResolutionJsonConverter.h"

#include <Qv.Platform/Exceptions.h>

#include <array>

namespace Qv::SwissEphemeris::JsonConverters {

namespace Json = Platform::Json;

namespace {

struct Member
{
    const char *Name;
    AmbiguousTimeResolution Value;
};

constexpr std::array<Member, 3> Members = {{
    {"Default", AmbiguousTimeResolution::Default},
    {"Earlier", AmbiguousTimeResolution::Earlier},
    {"Later", AmbiguousTimeResolution::Later},
}};

} // namespace

Json::Value AmbiguousTimeResolutionJsonConverter::Write(AmbiguousTimeResolution value)
{
    for (const Member &member : Members) {
        if (member.Value == value)
            return member.Name;
    }
    return static_cast<std::int32_t>(value);
}

AmbiguousTimeResolution AmbiguousTimeResolutionJsonConverter::Read(const Json::Value &value,
                                                                   std::string_view path)
{
    if (value.is_number())
        return static_cast<AmbiguousTimeResolution>(Json::ReadInt32(value, path));
    const QString text = Json::ReadString(value, path);
    for (const Member &member : Members) {
        if (text.compare(QLatin1String(member.Name), Qt::CaseInsensitive) == 0)
            return member.Value;
    }
    throw Platform::JsonError(
        QStringLiteral("The JSON value at %1 is not a member of AmbiguousTimeResolution: \"%2\".")
            .arg(QString::fromUtf8(path.data(), qsizetype(path.size())), text));
}

} // namespace Qv::SwissEphemeris::JsonConverters
