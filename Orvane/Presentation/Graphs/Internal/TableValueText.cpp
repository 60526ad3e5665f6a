#include "TableValueText.h"

#include <Qv.Platform/Decimal.h>
#include <Qv.SwissEphemeris/Format.h>

#include <cmath>

namespace Orvane::Presentation::Graphs::Internal {

namespace {

constexpr int SettledDecimals = 7;
constexpr std::int64_t ShownDecimalsFactor = 100000;
constexpr int ShownDecimals = 5;

// The invariant texts, not the C library's "nan" and "inf".
QString FixedText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(value, 'f', ShownDecimals);
}

} // namespace

QString TableValueText(double value, bool wrapAt360)
{
    using Qv::SwissEphemeris::Format;
    Qv::Platform::Decimal settled;
    if (!Format::TrySettle(value, SettledDecimals, settled))
        return FixedText(value);
    if (wrapAt360)
        settled = Format::WrapAt360(settled);
    return FixedText(Format::Truncate(settled, ShownDecimalsFactor));
}

} // namespace Orvane::Presentation::Graphs::Internal
