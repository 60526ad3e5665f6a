#pragma once

#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/TimeSpan.h>

#include <QString>
#include <QStringView>

#include <optional>

namespace Qv::Controls::Core::Internal {

// Dates and times written and read in one exact shape, in the invariant culture. Qt's own date
// parsing accepts more than one shape per pattern, so the pickers use these instead.
class ExactDateTimeText final
{
public:
    // The date in a pattern of custom date letters: "yyyy" (the year in at least that many
    // digits; "yy" its last two), "MM" and "dd" (two digits), "M" and "d" (one or two), "MMM" and
    // "MMMM" (the English month name, short or long); "/" and ":" are themselves, text between
    // quotes and a character after "\" are written as they stand, and so is every other
    // character.
    static QString FormatDate(const Qv::Platform::DateTime &date, QStringView pattern);
    // The date at midnight of a text of exactly the pattern's shape: every field with exactly
    // its digits ("M" and "d" one or two), every literal in its place, nothing around; nothing
    // for any other text, an invalid date (month 13, 31 April) or a pattern with month names.
    static std::optional<Qv::Platform::DateTime> ParseDate(QStringView text, QStringView pattern);

    // "hh:mm:ss": the hours of the day (days and fractions of a second are not shown).
    static QString FormatTime(Qv::Platform::TimeSpan time);
    // A text of exactly the shape "hh:mm:ss" with hours 00 to 23 and minutes and seconds 00 to 59.
    static std::optional<Qv::Platform::TimeSpan> ParseTime(QStringView text);
};

} // namespace Qv::Controls::Core::Internal
