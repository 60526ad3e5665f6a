#include "Decimal.h"

#include "Exceptions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Qv::Platform {

namespace {

using Int128 = Decimal::Int128;

constexpr Int128 Max96 = (Int128(1) << 96) - 1;

constexpr std::array<Int128, 39> MakePowers()
{
    std::array<Int128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}

constexpr std::array<Int128, 39> Powers = MakePowers();

Int128 Abs(Int128 v)
{
    return v < 0 ? -v : v;
}

[[noreturn]] void Overflow()
{
    throw OverflowError(QStringLiteral("Value was either too large or too small for a Decimal."));
}

// m / d rounded to the nearest integer, midpoint to even (d > 0).
Int128 DivideRoundHalfEven(Int128 m, Int128 d)
{
    Int128 q = m / d;
    const Int128 r = Abs(m % d);
    if (r != 0) {
        const Int128 rest = d - r; // distance to the next multiple; compared without doubling r
        if (r > rest || (r == rest && (q % 2) != 0))
            q += m < 0 ? -1 : 1;
    }
    return q;
}

// Brings the scale to at most 28 and the mantissa within 96 bits, rounding away low digits.
void Fit(Int128 &m, int &scale)
{
    if (scale > Decimal::MaxScale) {
        m = DivideRoundHalfEven(m, Powers[std::size_t(scale - Decimal::MaxScale)]);
        scale = Decimal::MaxScale;
    }
    while (Abs(m) > Max96 && scale > 0) {
        m = DivideRoundHalfEven(m, 10);
        --scale;
    }
    if (Abs(m) > Max96)
        Overflow();
}

bool ScaleUp(Int128 m, int by, Int128 &out)
{
    if (by <= 0) {
        out = m;
        return true;
    }
    if (by >= int(Powers.size()))
        return m == 0 ? (out = 0, true) : false;
    return !__builtin_mul_overflow(m, Powers[std::size_t(by)], &out);
}

std::string Digits(Int128 v)
{
    // v >= 0
    if (v == 0)
        return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

Decimal Decimal::FromInt64(std::int64_t value)
{
    return Decimal(Int128(value), 0);
}

Decimal Decimal::FromParts(Int128 mantissa, int scale)
{
    if (scale < 0) {
        Int128 scaled;
        if (!ScaleUp(mantissa, -scale, scaled))
            Overflow();
        mantissa = scaled;
        scale = 0;
    }
    if (scale > int(Powers.size()) - 1) {
        // Only zero digits can survive a scale this large.
        mantissa = 0;
        scale = MaxScale;
    }
    Fit(mantissa, scale);
    return Decimal(mantissa, scale);
}

Decimal Decimal::FromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 7.9228162514264337593543950335e28)
        Overflow();
    if (value == 0.0)
        return {};
    // Scientific form with 14 digits after the point: the value correctly rounded to 15
    // significant digits.
    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::int64_t digits = 0;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    Int128 m = digits;
    int scale = 14 - exponent;
    if (scale < 0) {
        m *= Powers[std::size_t(-scale)];
        scale = 0;
    } else if (scale > MaxScale) {
        m = scale - MaxScale < int(Powers.size())
                ? DivideRoundHalfEven(m, Powers[std::size_t(scale - MaxScale)])
                : 0;
        scale = MaxScale;
    }
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    if (negative)
        m = -m;
    Fit(m, scale);
    return Decimal(m, scale);
}

Decimal Decimal::Round(int decimals) const
{
    if (decimals < 0 || decimals > MaxScale)
        throw ArgumentOutOfRangeError(
            QStringLiteral("Decimal can only round to between 0 and 28 digits of precision."),
            QStringLiteral("decimals"));
    if (m_Scale <= decimals)
        return *this;
    return Decimal(DivideRoundHalfEven(m_Mantissa, Powers[std::size_t(m_Scale - decimals)]),
                   decimals);
}

Decimal Decimal::Truncate() const
{
    return Decimal(m_Mantissa / Powers[std::size_t(m_Scale)], 0);
}

Decimal Decimal::Floor() const
{
    const Int128 divisor = Powers[std::size_t(m_Scale)];
    Int128 q = m_Mantissa / divisor;
    if (m_Mantissa < 0 && m_Mantissa % divisor != 0)
        --q;
    return Decimal(q, 0);
}

std::int64_t Decimal::ToInt64() const
{
    const Int128 whole = m_Mantissa / Powers[std::size_t(m_Scale)];
    if (whole < std::numeric_limits<std::int64_t>::min()
        || whole > std::numeric_limits<std::int64_t>::max())
        throw OverflowError(
            QStringLiteral("Value was either too large or too small for an Int64."));
    return std::int64_t(whole);
}

std::int32_t Decimal::ToInt32() const
{
    const Int128 whole = m_Mantissa / Powers[std::size_t(m_Scale)];
    if (whole < std::numeric_limits<std::int32_t>::min()
        || whole > std::numeric_limits<std::int32_t>::max())
        throw OverflowError(
            QStringLiteral("Value was either too large or too small for an Int32."));
    return std::int32_t(whole);
}

QString Decimal::ToString() const
{
    std::string digits = Digits(Abs(m_Mantissa));
    if (m_Scale > 0) {
        if (int(digits.size()) <= m_Scale)
            digits.insert(0, std::size_t(m_Scale + 1) - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(m_Scale), 1, '.');
    }
    if (m_Mantissa < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

Decimal Decimal::operator-() const
{
    return Decimal(-m_Mantissa, m_Scale);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_Scale, b.m_Scale);
    Int128 ma, mb, sum;
    if (!ScaleUp(a.m_Mantissa, scale - a.m_Scale, ma)
        || !ScaleUp(b.m_Mantissa, scale - b.m_Scale, mb) || __builtin_add_overflow(ma, mb, &sum))
        Overflow();
    int s = scale;
    Fit(sum, s);
    return Decimal(sum, s);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    Int128 product;
    if (__builtin_mul_overflow(a.m_Mantissa, b.m_Mantissa, &product))
        Overflow();
    int scale = a.m_Scale + b.m_Scale;
    if (scale >= int(Powers.size())) {
        product = 0;
        scale = Decimal::MaxScale;
    }
    Fit(product, scale);
    return Decimal(product, scale);
}

Decimal operator/(const Decimal &a, const Decimal &b)
{
    if (b.m_Mantissa == 0)
        throw OverflowError(QStringLiteral("Attempted to divide by zero."));
    const Int128 divisor = Abs(b.m_Mantissa);
    Int128 q = Abs(a.m_Mantissa) / divisor;
    Int128 r = Abs(a.m_Mantissa) % divisor;
    int scale = a.m_Scale - b.m_Scale;
    // Long division, one decimal digit at a time, while digits remain and the type has room.
    while (r != 0 && scale < Decimal::MaxScale && q <= Max96 / 10) {
        r *= 10;
        q = q * 10 + r / divisor;
        r %= divisor;
        ++scale;
    }
    if (r != 0) {
        const Int128 rest = divisor - r;
        if (r > rest || (r == rest && q % 2 != 0))
            ++q;
    }
    if (scale < 0) {
        Int128 scaled;
        if (!ScaleUp(q, -scale, scaled))
            Overflow();
        q = scaled;
        scale = 0;
    }
    if ((a.m_Mantissa < 0) != (b.m_Mantissa < 0))
        q = -q;
    Fit(q, scale);
    return Decimal(q, scale);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    if (a.m_Scale == b.m_Scale)
        return a.m_Mantissa <=> b.m_Mantissa;
    // Bring the smaller scale up; when that overflows, that side's magnitude exceeds anything the
    // other side can hold, so its sign decides.
    if (a.m_Scale < b.m_Scale) {
        Int128 ma;
        if (!ScaleUp(a.m_Mantissa, b.m_Scale - a.m_Scale, ma))
            return a.m_Mantissa < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
        return ma <=> b.m_Mantissa;
    }
    Int128 mb;
    if (!ScaleUp(b.m_Mantissa, a.m_Scale - b.m_Scale, mb))
        return b.m_Mantissa < 0 ? std::strong_ordering::greater : std::strong_ordering::less;
    return a.m_Mantissa <=> mb;
}

} // namespace Qv::Platform
