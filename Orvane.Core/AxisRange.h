#pragma once

#include <Qv.Platform/NanEquality.h>

namespace Orvane::Models {

// A value-axis range the user fixed for one metric of a graphic study. Equal when both ends are
// equal, NaN equal to NaN.
struct AxisRange
{
    AxisRange() = default;
    AxisRange(double min, double max)
        : Min(min)
        , Max(max)
    { }

    double Min = 0.0;
    double Max = 0.0;

    friend bool operator==(const AxisRange &a, const AxisRange &b)
    {
        return Qv::Platform::SameDouble(a.Min, b.Min) && Qv::Platform::SameDouble(a.Max, b.Max);
    }
};

} // namespace Orvane::Models
