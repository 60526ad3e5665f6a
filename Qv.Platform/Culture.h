#pragma once

#include <QLocale>
#include <QString>

namespace Qv::Platform {

// The number and date conventions of a culture, as plain values: engine code takes a Culture
// and never asks QLocale itself, so tests can pass any culture explicitly.
struct Culture
{
    QString Name;
    QString DecimalSeparator = QStringLiteral(".");
    QString NegativeSign = QStringLiteral("-");
    QString NaNSymbol = QStringLiteral("NaN");
    QString PositiveInfinitySymbol = QStringLiteral("Infinity");
    QString NegativeInfinitySymbol = QStringLiteral("-Infinity");
    // Qt date-format patterns (yyyy, MM, dd, h, mm, ss, AP ...). Those taken from a locale
    // always give four-digit years and never a time zone: records are wall-clock times.
    QString ShortDatePattern = QStringLiteral("MM/dd/yyyy");
    QString LongTimePattern = QStringLiteral("HH:mm:ss");

    // Fixed, culture-neutral conventions.
    static Culture Invariant();
    static Culture FromLocale(const QLocale &locale);
    // The system culture, read once per process.
    static const Culture &Current();

    friend bool operator==(const Culture &, const Culture &) = default;
};

} // namespace Qv::Platform
