#pragma once

#include <QLocale>
#include <QString>

namespace Qv::SwissEphemeris::Internal {

// A double in the default locale's shortest round-trip form, without group separators, as the
// text forms of the value records show numbers.
inline QString DefaultNumberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace Qv::SwissEphemeris::Internal
