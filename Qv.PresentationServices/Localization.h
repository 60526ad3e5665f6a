#pragma once

#include <QString>

namespace Qv::PresentationServices {

// Date patterns and the date input mask that follow the user's culture: chosen once per process,
// from the family of the culture's short date pattern (year-first, day-first, or month-first for
// everything else). The patterns always use "/" as separator and .NET-style letters (yyyy, MM,
// MMM, dd, HH, mm, ss), which QDateTime::toString understands alike.
class Localization
{
public:
    struct Patterns
    {
        QString ShortDateFormat;
        QString ShortDateTimeFormat;
        QString LongDateFormat;
        // The long date-time pattern (records grid, CSV export).
        QString MediumDateTimeFormat;
        QString DateMask;

        friend bool operator==(const Patterns &, const Patterns &) = default;
    };

    // The family of a short date pattern: its first letter, without regard to case, "y" or "d";
    // anything else (an empty pattern too) is month-first.
    static Patterns ForShortDatePattern(const QString &shortDatePattern);

    static const QString &ShortDateFormat();
    static const QString &ShortDateTimeFormat();
    static const QString &LongDateFormat();
    static const QString &MediumDateTimeFormat();
    static const QString &DateMask();

private:
    static const Patterns &Current();
};

} // namespace Qv::PresentationServices
