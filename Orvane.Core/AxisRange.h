#pragma once

#include <cmath>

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
        const auto same = [](double x, double y) {
            return x == y || (std::isnan(x) && std::isnan(y));
        };
        return same(a.Min, b.Min) && same(a.Max, b.Max);
    }
};

} // namespace Orvane::Models
