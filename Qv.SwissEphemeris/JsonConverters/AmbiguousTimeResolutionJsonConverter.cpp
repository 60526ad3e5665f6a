#include "AmbiguousTimeResolutionJsonConverter.h"

#include <Qv.Platform/Exceptions.h>

#include <array>
#include <utility>

namespace Qv::SwissEphemeris::JsonConverters {

namespace {

constexpr std::array<std::pair<AmbiguousTimeResolution, std::string_view>, 3> Names{{
    {AmbiguousTimeResolution::Default, "Default"},
    {AmbiguousTimeResolution::Earlier, "Earlier"},
    {AmbiguousTimeResolution::Later, "Later"},
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

Platform::Json::Value AmbiguousTimeResolutionJsonConverter::Write(AmbiguousTimeResolution value)
{
    for (const auto &[member, name] : Names) {
        if (member == value)
            return std::string(name);
    }
    return std::int32_t(value);
}

AmbiguousTimeResolution
AmbiguousTimeResolutionJsonConverter::Read(const Platform::Json::Value &value,
                                           std::string_view path)
{
    if (value.is_number_integer())
        return AmbiguousTimeResolution(Platform::Json::ReadInt32(value, path));
    if (value.is_string()) {
        const auto &text = value.get_ref<const std::string &>();
        for (const auto &[member, name] : Names) {
            if (EqualIgnoringCase(text, name))
                return member;
        }
    }
    throw Platform::JsonError(
        QStringLiteral("The JSON value at %1 is not an AmbiguousTimeResolution.")
            .arg(QString::fromUtf8(path.data(), qsizetype(path.size()))));
}

} // namespace Qv::SwissEphemeris::JsonConverters
