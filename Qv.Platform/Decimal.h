#pragma once

#include <QString>

#include <compare>
#include <cstdint>

namespace Qv::Platform {

// An exact base-10 number: an integer mantissa of at most 96 bits and a decimal scale of 0 to 28,
// so sums, comparisons and products of settled values carry no binary rounding.
class Decimal final
{
public:
    __extension__ using Int128 = __int128;

    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    // Whole numbers convert exactly.
    static Decimal FromInt64(std::int64_t value);
    // mantissa × 10^-scale; fails with OverflowError when it does not fit.
    static Decimal FromParts(Int128 mantissa, int scale);
    // The double rounded to 15 significant digits (ties to even), trailing zeros dropped; a scale
    // above 28 is rounded away. NaN, infinities and magnitudes beyond the type raise
    // OverflowError.
    static Decimal FromDouble(double value);

    int Scale() const { return m_Scale; }

    // Rounded to at most `decimals` places, midpoint to even; fewer places stay as they are.
    Decimal Round(int decimals) const;
    // The whole part, cut toward zero / toward negative infinity.
    Decimal Truncate() const;
    Decimal Floor() const;
    // The whole part cut toward zero; OverflowError when it does not fit.
    std::int64_t ToInt64() const;
    std::int32_t ToInt32() const;

    // Exact text in the invariant form: "-12.3400" keeps its scale; zero has no sign.
    QString ToString() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // Rounded to the type's precision, midpoint to even; division by zero raises an error.
    friend Decimal operator/(const Decimal &a, const Decimal &b);

    // Numeric comparison: 1.50 equals 1.5.
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b)
    {
        return (a <=> b) == std::strong_ordering::equal;
    }

private:
    constexpr Decimal(Int128 mantissa, int scale)
        : m_Mantissa(mantissa)
        , m_Scale(scale)
    { }

    Int128 m_Mantissa = 0;
    int m_Scale = 0;
};

} // namespace Qv::Platform
