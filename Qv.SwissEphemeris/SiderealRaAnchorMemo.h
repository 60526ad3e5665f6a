#pragma once

#include <QString>

namespace Qv::SwissEphemeris {

// The right ascension of the sidereal zero point at a Julian day and its daily change.
struct SiderealRaAnchorMemo
{
    double JulDayNbr = 0.0;
    double Anchor = 0.0;
    double DailyRate = 0.0;

    // "SiderealRaAnchorMemo { JulDayNbr = …, Anchor = …, DailyRate = … }"
    QString ToString() const;

    // All members equal, NaN equal to NaN.
    friend bool operator==(const SiderealRaAnchorMemo &a, const SiderealRaAnchorMemo &b);
};

// The true obliquity of the ecliptic at a Julian day.
struct TrueObliquityMemo
{
    double JulDayNbr = 0.0;
    double Obliquity = 0.0;

    // "TrueObliquityMemo { JulDayNbr = …, Obliquity = … }"
    QString ToString() const;

    friend bool operator==(const TrueObliquityMemo &a, const TrueObliquityMemo &b);
};

} // namespace Qv::SwissEphemeris
