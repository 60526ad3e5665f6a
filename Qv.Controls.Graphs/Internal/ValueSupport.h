#pragma once

#include <Qv.Platform/NanEquality.h>

#include <QHashFunctions>
#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

// Equality, hashing and text helpers shared by the graph's value types.
namespace Qv::Controls::Graphs::Internal {

using Platform::HashCombine;
using Platform::HashDouble;
using Platform::SameDouble;

inline bool SameOptional(const std::optional<double> &a, const std::optional<double> &b) noexcept
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || SameDouble(*a, *b);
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
