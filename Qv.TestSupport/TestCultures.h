#pragma once

#include "QtPrinters.h"
#include <Qv.Platform/Culture.h>

namespace Qv::TestSupport {

// A culture with a comma decimal separator and its own sign and symbols, so tests see every
// place where the culture reaches a text.
inline Qv::Platform::Culture CommaCulture()
{
    Qv::Platform::Culture culture;
    culture.Name = QStringLiteral("comma");
    culture.DecimalSeparator = QStringLiteral(",");
    culture.NegativeSign = QStringLiteral("\u2212");
    culture.NaNSymbol = QStringLiteral("n/a");
    culture.PositiveInfinitySymbol = QStringLiteral("\u221E");
    culture.NegativeInfinitySymbol = QStringLiteral("\u2212\u221E");
    culture.ShortDatePattern = QStringLiteral("dd.MM.yyyy");
    culture.LongTimePattern = QStringLiteral("HH:mm:ss");
    return culture;
}

} // namespace Qv::TestSupport
