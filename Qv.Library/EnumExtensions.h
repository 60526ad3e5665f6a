#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <type_traits>

namespace Qv::Library {

// One member of an enumeration with its name and, optionally, its display text.
template<typename E>
struct EnumMember
{
    E Value;
    const char *Name;
    // nullptr: the member has no description; "" is a description that is present.
    const char *Description = nullptr;
};

// Specialise for each enumeration that has display texts:
//   template<> struct EnumTraits<TimeUnit> {
//       static constexpr std::array<EnumMember<TimeUnit>, 6> Members{{ {TimeUnit::Seconds,
//       "Seconds", "Seconds"}, ... }};
//   };
template<typename E>
struct EnumTraits;

class EnumExtensions
{
public:
    // The description of the member the value names, if it has one; else the member's name;
    // for a value that names no member, its integer text.
    template<typename E>
    static QString GetDescription(E value)
    {
        for (const auto &member : EnumTraits<E>::Members) {
            if (member.Value == value) {
                return QString::fromUtf8(member.Description ? member.Description : member.Name);
            }
        }
        return QString::number(
            static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
    }

    // Whether the value is one of the enumeration's members.
    template<typename E>
    static bool IsDefined(E value)
    {
        for (const auto &member : EnumTraits<E>::Members) {
            if (member.Value == value)
                return true;
        }
        return false;
    }

    // The member's name, or the integer text for a value that names no member.
    template<typename E>
    static QString GetName(E value)
    {
        for (const auto &member : EnumTraits<E>::Members) {
            if (member.Value == value)
                return QString::fromUtf8(member.Name);
        }
        return QString::number(
            static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
    }
};

} // namespace Qv::Library
