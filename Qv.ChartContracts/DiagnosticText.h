/*
 * Turns the members of a chart value into text and into a hash, one overload per kind of member. A
 * caller names the type, chains Add for each member and ends with ToString, while HashMembers
 * folds the matching HashOf results into one number. Neither side sorts anything, so the caller's
 * order decides both results.
 */
#pragma once

#include "ChartLists.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/NatalRecord.h>

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <type_traits>

namespace Qv::ChartContracts {

// The diagnostic text of a chart value: "Type { Member = value, ... }" in declaration order.
class DiagnosticText final
{
public:
    explicit DiagnosticText(const char *typeName)
        : m_TypeName(QLatin1String(typeName))
    { }

    DiagnosticText &Add(const char *name, const QString &value)
    {
        m_Members << QLatin1String(name) + QStringLiteral(" = ") + value;
        return *this;
    }
    QString ToString() const
    {
        return m_TypeName + QStringLiteral(" { ") + m_Members.join(QStringLiteral(", "))
               + QStringLiteral(" }");
    }

    static QString Null() { return QStringLiteral("null"); }
    static QString Of(const Platform::DateTime &value) { return value.ToIsoStringWithZone(); }
    static QString Of(const std::optional<SwissEphemeris::DateTimeUTC> &value)
    {
        return value ? value->ToString() : Null();
    }
    static QString Of(const std::shared_ptr<const SwissEphemeris::Location> &value)
    {
        return value ? value->Name() : Null();
    }
    static QString Of(const std::shared_ptr<const SwissEphemeris::NatalRecord> &value)
    {
        return value ? value->Name() : Null();
    }
    static QString Of(const BodyList &value);
    static QString Of(const AngleList &value);
    // Enumerations appear as their underlying number, not their name: an enumerator with value 1
    // gives "1".
    template<typename E>
    static std::enable_if_t<std::is_enum_v<E>, QString> Of(E value)
    {
        return QString::number(static_cast<std::underlying_type_t<E>>(value));
    }
    template<typename E>
    static QString Of(const std::optional<E> &value)
    {
        return value ? Of(*value) : Null();
    }

private:
    QString m_TypeName;
    QStringList m_Members;
};

// Hashing the members the way equality compares them.
inline size_t HashOf(const Platform::DateTime &value, size_t seed)
{
    // Only the ticks count, so two date-times that differ in kind alone hash alike, as they
    // compare equal.
    return ::qHash(value.Ticks(), seed);
}
inline size_t HashOf(const std::optional<SwissEphemeris::DateTimeUTC> &value, size_t seed)
{
    return value ? SwissEphemeris::qHash(*value, seed) : ::qHash(0, seed);
}
template<typename T>
size_t HashOf(const std::shared_ptr<T> &value, size_t seed)
{
    // Hashes the address, so two objects with the same data count as different, and null is a
    // valid input.
    return ::qHash(static_cast<const void *>(value.get()), seed);
}
template<typename E>
std::enable_if_t<std::is_enum_v<E>, size_t> HashOf(E value, size_t seed)
{
    return ::qHash(static_cast<std::underlying_type_t<E>>(value), seed);
}
template<typename E>
size_t HashOf(const std::optional<E> &value, size_t seed)
{
    // An absent value hashes -1, which keeps it apart from an enumerator of value 0.
    return value ? HashOf(*value, seed) : ::qHash(-1, seed);
}

// Combines member hashes in order.
template<typename... Members>
size_t HashMembers(size_t seed, const Members &...members)
{
    // Each member is hashed with seed 0 and then folded into the running seed from left to right,
    // so swapping two members changes the result. An overload for a type from another namespace
    // must be declared above this template to be found here.
    QtPrivate::QHashCombine combine;
    ((seed = combine(seed, HashOf(members, 0))), ...);
    return seed;
}

} // namespace Qv::ChartContracts
