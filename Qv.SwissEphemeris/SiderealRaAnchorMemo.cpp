#include "SiderealRaAnchorMemo.h"

#include "Internal/DefaultNumberText.h"

#include <Qv.Platform/NanEquality.h>

namespace Qv::SwissEphemeris {

namespace {

QString Number(double value)
{
    return Internal::DefaultNumberText(value);
}

} // namespace

QString SiderealRaAnchorMemo::ToString() const
{
    return QStringLiteral("SiderealRaAnchorMemo { JulDayNbr = %1, Anchor = %2, DailyRate = %3 }")
        .arg(Number(JulDayNbr), Number(Anchor), Number(DailyRate));
}

bool operator==(const SiderealRaAnchorMemo &a, const SiderealRaAnchorMemo &b)
{
    using Platform::SameDouble;
    return SameDouble(a.JulDayNbr, b.JulDayNbr) && SameDouble(a.Anchor, b.Anchor)
           && SameDouble(a.DailyRate, b.DailyRate);
}

QString TrueObliquityMemo::ToString() const
{
    return QStringLiteral("TrueObliquityMemo { JulDayNbr = %1, Obliquity = %2 }")
        .arg(Number(JulDayNbr), Number(Obliquity));
}

bool operator==(const TrueObliquityMemo &a, const TrueObliquityMemo &b)
{
    using Platform::SameDouble;
    return SameDouble(a.JulDayNbr, b.JulDayNbr) && SameDouble(a.Obliquity, b.Obliquity);
}

} // namespace Qv::SwissEphemeris
