#include "Format.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TwoDigits.h>

#include <cmath>
#include <cstdlib>

namespace Qv::SwissEphemeris {

using Platform::Decimal;

MotionState Format::ClassifyMotion(double speed)
{
    if (speed > StationarySpeed)
        return MotionState::Direct;
    if (speed < -StationarySpeed)
        return MotionState::Retrograde;
    return MotionState::Stationary;
}

bool Format::TrySettle(double value, int decimals, Decimal &result)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e9) {
        result = Decimal();
        return false;
    }
    result = Decimal::FromDouble(value).Round(decimals);
    return true;
}

Decimal Format::WrapAt360(const Decimal &value)
{
    static const Decimal full = Decimal::FromInt64(360);
    return value >= full ? value - full : value;
}

std::int64_t Format::TruncatedUnits(const Decimal &value, std::int64_t factor)
{
    return (value * Decimal::FromInt64(factor)).ToInt64();
}

double Format::Truncate(const Decimal &value, std::int64_t factor)
{
    const std::int64_t n = TruncatedUnits(value, factor);
    if (n == 0)
        return 0.0;
    return double(n) / double(factor);
}

Format::SignParts Format::SignPositionParts(double longitude, int decimals)
{
    Decimal settled;
    const Decimal v = TrySettle(longitude, decimals, settled) ? WrapAt360(settled) : Decimal();
    static const Decimal thirty = Decimal::FromInt64(30);
    const std::int32_t signIndex = (v / thirty).ToInt32();
    if (signIndex < 0 || signIndex >= std::int32_t(SignAbbreviations.size()))
        throw Platform::ArgumentOutOfRangeError(
            QStringLiteral("The longitude %1 lies outside the zodiac.").arg(v.ToString()),
            QStringLiteral("longitude"));
    const Decimal r = v - Decimal::FromInt64(std::int64_t(signIndex) * 30);
    const std::int32_t s = (r * Decimal::FromInt64(3600)).Floor().ToInt32();
    SignParts parts;
    parts.Abbreviation = QString::fromLatin1(SignAbbreviations[std::size_t(signIndex)]);
    parts.SignIndex = signIndex;
    parts.Degrees = s / 3600;
    const std::int32_t t = std::abs(s % 3600);
    parts.Minutes = t / 60;
    parts.Seconds = t % 60;
    return parts;
}

QString Format::SignPosition(double longitude, MotionState motion, int decimals)
{
    const SignParts parts = SignPositionParts(longitude, decimals);
    QString suffix = QStringLiteral("'");
    if (motion == MotionState::Direct)
        suffix = QStringLiteral("'D");
    else if (motion == MotionState::Retrograde)
        suffix = QStringLiteral("'R");
    using Platform::TwoDigits;
    return TwoDigits(parts.Degrees) + QChar(0x00B0) + parts.Abbreviation + TwoDigits(parts.Minutes)
           + suffix;
}

} // namespace Qv::SwissEphemeris
