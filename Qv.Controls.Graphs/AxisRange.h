#pragma once

#include "Internal/ValueSupport.h"

namespace Qv::Controls::Graphs {

// The visible value range of a value axis.
struct AxisRange
{
    double Min = 0.0;
    double Max = 0.0;

    double Span() const noexcept { return Max - Min; }

    friend bool operator==(const AxisRange &a, const AxisRange &b) noexcept
    {
        return Internal::SameDouble(a.Min, b.Min) && Internal::SameDouble(a.Max, b.Max);
    }

    QString ToString() const
    {
        return QStringLiteral("AxisRange { Min = %1, Max = %2 }")
            .arg(Internal::DoubleText(Min), Internal::DoubleText(Max));
    }
};

inline size_t qHash(const AxisRange &r, size_t seed = 0) noexcept
{
    return Internal::HashCombine(Internal::HashCombine(seed, Internal::HashDouble(r.Min)),
                                 Internal::HashDouble(r.Max));
}

// The interval a wrapping series runs through, for example 0 to 360 degrees.
struct WrapRange
{
    double Min = 0.0;
    double Max = 0.0;

    double Span() const noexcept { return Max - Min; }

    friend bool operator==(const WrapRange &a, const WrapRange &b) noexcept
    {
        return Internal::SameDouble(a.Min, b.Min) && Internal::SameDouble(a.Max, b.Max);
    }

    QString ToString() const
    {
        return QStringLiteral("WrapRange { Min = %1, Max = %2 }")
            .arg(Internal::DoubleText(Min), Internal::DoubleText(Max));
    }
};

inline size_t qHash(const WrapRange &r, size_t seed = 0) noexcept
{
    return Internal::HashCombine(Internal::HashCombine(seed, Internal::HashDouble(r.Min)),
                                 Internal::HashDouble(r.Max));
}

} // namespace Qv::Controls::Graphs
