/*
 * Writes and reads dates by walking a pattern cut into parts, and times in one fixed shape.
 * FormatDate and ParseDate share SplitPattern, so both see the same fields and literals. The
 * readers move one position forward through the text, and a mismatch ends the read with no value.
 * Ranges are checked only once the whole text has been read.
 */
#include "ExactDateTimeText.h"

#include <Qv.Platform/CivilCalendar.h>

#include <array>
#include <cstdlib>

namespace Qv::Controls::Core::Internal {

using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;

namespace {

constexpr std::array<const char *, 12> MonthNames
    = {"January", "February", "March",     "April",   "May",      "June",
       "July",    "August",   "September", "October", "November", "December"};
// The window .NET's invariant calendar reads two-digit years in: 50 to 99 are 1950 to 1999.
constexpr int TwoDigitYearMax = 2049;

// One piece of a pattern: a run of one field letter, or literal text.
struct PatternPart
{
    QChar Letter; // null for literal text
    int Count = 0;
    QString Literal;
};

bool IsFieldLetter(QChar c)
{
    return c == QLatin1Char('y') || c == QLatin1Char('M') || c == QLatin1Char('d');
}

// Neighbouring literal characters gather in one part, quoted or not: "d 'de' MM" gives one d, the
// literal " de " and a run of two M.
std::vector<PatternPart> SplitPattern(QStringView pattern)
{
    std::vector<PatternPart> parts;
    auto literal = [&parts](QChar c) {
        if (parts.empty() || !parts.back().Letter.isNull())
            parts.push_back({});
        parts.back().Literal.append(c);
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (IsFieldLetter(c)) {
            int count = 1;
            while (i + 1 < pattern.size() && pattern[i + 1] == c) {
                ++count;
                ++i;
            }
            parts.push_back({c, count, {}});
        } else if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < pattern.size())
                literal(pattern[++i]);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Inside quotes a backslash is an ordinary character, and a quote left open runs to
            // the end of the pattern.
            while (i + 1 < pattern.size() && pattern[i + 1] != c)
                literal(pattern[++i]);
            ++i;
        } else {
            literal(c);
        }
    }
    return parts;
}

// The width is a minimum, so nothing is cut: 7 at width 2 gives "07", while 2024 at width 3 stays
// "2024".
QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Reads between minDigits and maxDigits ASCII digits at `at`; advances `at`.
std::optional<int> ReadDigits(QStringView text, qsizetype &at, int minDigits, int maxDigits)
{
    int value = 0;
    int read = 0;
    // Takes as many digits as it may and gives none back: with the pattern "Md", the text "12" is
    // read as month 12 and then lacks a day.
    while (read < maxDigits && at < text.size() && text[at] >= QLatin1Char('0')
           && text[at] <= QLatin1Char('9')) {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++read;
    }
    if (read < minDigits)
        return std::nullopt;
    return value;
}

} // namespace

QString ExactDateTimeText::FormatDate(const DateTime &date, QStringView pattern)
{
    QString text;
    for (const PatternPart &part : SplitPattern(pattern)) {
        if (part.Letter.isNull()) {
            text += part.Literal;
        } else if (part.Letter == QLatin1Char('y')) {
            // For 2005, "yy" writes "05" and "y" writes "5".
            text += part.Count <= 2 ? Padded(date.Year() % 100, part.Count)
                                    : Padded(date.Year(), part.Count);
        } else if (part.Letter == QLatin1Char('M')) {
            const QString name = QString::fromLatin1(MonthNames[std::size_t(date.Month() - 1)]);
            text += part.Count <= 2   ? Padded(date.Month(), part.Count)
                    : part.Count == 3 ? name.left(3)
                                      : name;
        } else {
            // A run of three or more d still writes the two-digit day number, not a weekday name.
            text += Padded(date.Day(), std::min(part.Count, 2));
        }
    }
    return text;
}

std::optional<DateTime> ExactDateTimeText::ParseDate(QStringView text, QStringView pattern)
{
    // -1 marks a field not read yet. The range check at the end refuses it, so a pattern without a
    // year, month or day reads no date.
    int year = -1;
    int month = -1;
    int day = -1;
    qsizetype at = 0;
    for (const PatternPart &part : SplitPattern(pattern)) {
        if (part.Letter.isNull()) {
            if (!text.mid(at).startsWith(part.Literal))
                return std::nullopt;
            at += part.Literal.size();
            continue;
        }
        if (part.Count > 2 && part.Letter != QLatin1Char('y'))
            return std::nullopt;
        // Only a single letter has a flexible width; "yyy" wants exactly three digits.
        const int minDigits = part.Count == 1 ? 1 : part.Count;
        const int maxDigits = part.Count == 1 ? 2 : part.Count;
        const auto value = ReadDigits(text, at, minDigits, maxDigits);
        if (!value)
            return std::nullopt;
        if (part.Letter == QLatin1Char('y')) {
            year = *value;
            if (part.Count <= 2) {
                // The century comes out as 2000, so 49 gives 2049, while 50 would give 2050, past
                // the window, and becomes 1950.
                const int century = TwoDigitYearMax / 100 * 100;
                year = century + year > TwoDigitYearMax ? century - 100 + year : century + year;
            }
        } else if (part.Letter == QLatin1Char('M')) {
            month = *value;
        } else {
            day = *value;
        }
    }
    // The month is tested before the day, so DaysInMonth is called only with months 1 to 12.
    if (at != text.size() || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > Qv::Platform::CivilCalendar::DaysInMonth(year, month))
        return std::nullopt;
    return DateTime(year, month, day);
}

QString ExactDateTimeText::FormatTime(TimeSpan time)
{
    // The sign is dropped, so minus 90 minutes is written "01:30:00". Whole days fall away below,
    // so 25 hours is written "01:00:00".
    const std::int64_t ticks = std::llabs(time.count());
    const auto hours = int(ticks / DateTime::TicksPerHour % 24);
    const auto minutes = int(ticks / DateTime::TicksPerMinute % 60);
    const auto seconds = int(ticks / DateTime::TicksPerSecond % 60);
    return Padded(hours, 2) + QLatin1Char(':') + Padded(minutes, 2) + QLatin1Char(':')
           + Padded(seconds, 2);
}

std::optional<TimeSpan> ExactDateTimeText::ParseTime(QStringView text)
{
    qsizetype at = 0;
    const auto hours = ReadDigits(text, at, 2, 2);
    // The length is tested before the character is read, and reading it also steps over the colon.
    if (!hours || at >= text.size() || text[at++] != QLatin1Char(':'))
        return std::nullopt;
    const auto minutes = ReadDigits(text, at, 2, 2);
    if (!minutes || at >= text.size() || text[at++] != QLatin1Char(':'))
        return std::nullopt;
    const auto seconds = ReadDigits(text, at, 2, 2);
    if (!seconds || at != text.size() || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    // "01:02:03" gives the ticks of 3600 + 120 + 3 = 3723 seconds.
    return TimeSpan(*hours * DateTime::TicksPerHour + *minutes * DateTime::TicksPerMinute
                    + *seconds * DateTime::TicksPerSecond);
}

} // namespace Qv::Controls::Core::Internal
