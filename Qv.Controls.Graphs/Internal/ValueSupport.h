#pragma once

#include <QHashFunctions>
#include <QLocale>
#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

// Equality, hashing and text helpers shared by the graph's value types.
namespace Qv::Controls::Graphs::Internal {

// Doubles of the graph's values are equal when numerically equal or both NaN.
inline bool SameDouble(double a, double b) noexcept
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline bool SameOptional(const std::optional<double> &a, const std::optional<double> &b) noexcept
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || SameDouble(*a, *b);
}

// Consistent with SameDouble: every NaN hashes alike and so do +0 and -0.
inline size_t HashDouble(double v) noexcept
{
    if (std::isnan(v))
        return 0x7ff8'0000'0000'0001ull;
    if (v == 0.0)
        return 0;
    return static_cast<size_t>(std::bit_cast<std::uint64_t>(v) * 0x9E37'79B9'7F4A'7C15ull);
}

inline size_t HashCombine(size_t seed, size_t value) noexcept
{
    return seed ^ (value + 0x9E37'79B9'7F4A'7C15ull + (seed << 6) + (seed >> 2));
}

// Interfaces held by shared pointer compare by their own equality; both absent is equal.
template<class T>
bool SameInterface(const std::shared_ptr<const T> &a, const std::shared_ptr<const T> &b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->Equals(*b);
}

// Shortest round-trip text of a double for the diagnostic text forms.
inline QString DoubleText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

inline QString OptionalText(const std::optional<double> &v)
{
    return v ? DoubleText(*v) : QString();
}

inline QString OptionalText(const std::optional<QString> &v)
{
    return v ? *v : QString();
}

// Converts a double that may lie anywhere (or be NaN) to an integer inside [lo, hi].
template<class Int>
Int ClampToInt(double v, Int lo, Int hi) noexcept
{
    if (std::isnan(v))
        return lo;
    if (v <= static_cast<double>(lo))
        return lo;
    if (v >= static_cast<double>(hi))
        return hi;
    return static_cast<Int>(v);
}

} // namespace Qv::Controls::Graphs::Internal
