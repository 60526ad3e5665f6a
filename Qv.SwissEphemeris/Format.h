#pragma once

#include "MotionState.h"

#include <Qv.Platform/Decimal.h>

#include <QString>

#include <array>
#include <cstdint>

namespace Qv::SwissEphemeris {

// Motion classification, settling of doubles to exact decimals and the sign-position text.
class Format final
{
public:
    Format() = delete;

    // Speeds within this many degrees per day of zero count as stationary.
    static constexpr double StationarySpeed = 5e-5;

    static constexpr std::array<const char *, 12> SignAbbreviations
        = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};

    // A longitude as sign, whole degrees, arc minutes and arc seconds within the sign.
    struct SignParts
    {
        QString Abbreviation;
        std::int32_t SignIndex = 0;
        std::int32_t Degrees = 0;
        std::int32_t Minutes = 0;
        std::int32_t Seconds = 0;
    };

    // Direct above 5e-5, Retrograde below -5e-5, else (NaN included) Stationary.
    static MotionState ClassifyMotion(double speed);

    // The value as an exact decimal (15 significant digits) rounded to `decimals` places,
    // midpoint to even. False with 0 for NaN, infinities and magnitudes of 1e9 or more.
    static bool TrySettle(double value, int decimals, Platform::Decimal &result);
    // 360 or more is lowered by 360, once.
    static Platform::Decimal WrapAt360(const Platform::Decimal &value);
    // value × factor cut toward zero to an integer n, then n / factor; +0 when n is 0.
    static double Truncate(const Platform::Decimal &value, std::int64_t factor);
    // value × factor cut toward zero: the integer a value text with log10(factor) decimals is
    // built from.
    static std::int64_t TruncatedUnits(const Platform::Decimal &value, std::int64_t factor);

    // The parts of the settled, wrapped longitude (0 when it cannot be settled). A longitude
    // whose sign index falls outside 0-11 (-30 or less, or 720 or more before the wrap) has no
    // sign and raises ArgumentOutOfRangeError.
    static SignParts SignPositionParts(double longitude, int decimals);
    // Degrees "00", sign, minutes "00" and "'D", "'R" or "'" by motion: 123.456789 -> 03°Leo27'D.
    static QString SignPosition(double longitude, MotionState motion, int decimals);
};

} // namespace Qv::SwissEphemeris
