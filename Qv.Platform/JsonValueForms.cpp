#include "JsonValueForms.h"

#include "Exceptions.h"

namespace Qv::Platform::Json {

namespace {

constexpr std::int64_t MaxDaysDigits = 8;
constexpr int FractionDigits = 7;

QString TwoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int DigitsAt(QStringView text, qsizetype pos, qsizetype count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool IsHex(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

QString FormatTimeSpan(TimeSpan value)
{
    const std::int64_t ticks = value.count();
    // The magnitude as unsigned, so that the most negative span has one too.
    const std::uint64_t magnitude
        = ticks < 0 ? std::uint64_t(0) - std::uint64_t(ticks) : std::uint64_t(ticks);
    const std::uint64_t perDay = std::uint64_t(DateTime::TicksPerDay);
    const std::uint64_t days = magnitude / perDay;
    const std::uint64_t rest = magnitude % perDay;
    QString text;
    if (ticks < 0)
        text += QLatin1Char('-');
    if (days > 0)
        text += QString::number(days) + QLatin1Char('.');
    text += TwoDigits(std::int64_t(rest / std::uint64_t(DateTime::TicksPerHour))) + QLatin1Char(':')
            + TwoDigits(std::int64_t(rest / std::uint64_t(DateTime::TicksPerMinute) % 60))
            + QLatin1Char(':')
            + TwoDigits(std::int64_t(rest / std::uint64_t(DateTime::TicksPerSecond) % 60));
    const std::uint64_t fraction = rest % std::uint64_t(DateTime::TicksPerSecond);
    if (fraction != 0)
        text += QStringLiteral(".%1").arg(fraction, FractionDigits, 10, QLatin1Char('0'));
    return text;
}

std::optional<TimeSpan> TryParseTimeSpan(QStringView text)
{
    qsizetype pos = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++pos;
    // Days: the digits before a "." that comes before the first ":".
    std::int64_t days = 0;
    const qsizetype colon = text.indexOf(u':', pos);
    const qsizetype dot = text.indexOf(u'.', pos);
    if (dot >= 0 && colon >= 0 && dot < colon) {
        const qsizetype count = dot - pos;
        if (count < 1 || count > MaxDaysDigits)
            return std::nullopt;
        const int value = DigitsAt(text, pos, count);
        if (value < 0)
            return std::nullopt;
        days = value;
        pos = dot + 1;
    }
    const int hours = DigitsAt(text, pos, 2);
    const int minutes = DigitsAt(text, pos + 3, 2);
    const int seconds = DigitsAt(text, pos + 6, 2);
    if (hours < 0 || minutes < 0 || seconds < 0 || text[pos + 2] != u':' || text[pos + 5] != u':'
        || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    pos += 8;
    std::int64_t fraction = 0;
    if (pos < text.size()) {
        if (text[pos] != u'.')
            return std::nullopt;
        const qsizetype count = text.size() - pos - 1;
        if (count < 1 || count > FractionDigits)
            return std::nullopt;
        const int value = DigitsAt(text, pos + 1, count);
        if (value < 0)
            return std::nullopt;
        fraction = value;
        for (qsizetype i = count; i < FractionDigits; ++i)
            fraction *= 10;
    }
    const std::int64_t clock = hours * DateTime::TicksPerHour + minutes * DateTime::TicksPerMinute
                               + seconds * DateTime::TicksPerSecond + fraction;
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(days, DateTime::TicksPerDay, &ticks)
        || __builtin_add_overflow(ticks, clock, &ticks))
        return std::nullopt;
    return TimeSpan(negative ? -ticks : ticks);
}

QString FormatGuid(const QUuid &value)
{
    return value.toString(QUuid::WithoutBraces);
}

std::optional<QUuid> TryParseGuid(QStringView text)
{
    constexpr qsizetype Length = 36;
    if (text.size() != Length)
        return std::nullopt;
    for (qsizetype i = 0; i < Length; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != u'-' : !IsHex(text[i].unicode()))
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

void ThrowInvalidForm(std::string_view path, const char *form, QStringView text)
{
    throw JsonError(QStringLiteral("The JSON string %1 at %2 is not a valid %3.")
                        .arg(QuoteForMessage(text),
                             QString::fromUtf8(path.data(), qsizetype(path.size())),
                             QString::fromLatin1(form)));
}

DateTime ReadDateTime(const Value &value, std::string_view path)
{
    const QString text = ReadString(value, path);
    if (const auto parsed = DateTime::TryParseIsoWithZone(text))
        return *parsed;
    ThrowInvalidForm(path, "date and time", text);
}

TimeSpan ReadTimeSpan(const Value &value, std::string_view path)
{
    const QString text = ReadString(value, path);
    if (const auto parsed = TryParseTimeSpan(text))
        return *parsed;
    ThrowInvalidForm(path, "time span", text);
}

QUuid ReadGuid(const Value &value, std::string_view path)
{
    const QString text = ReadString(value, path);
    if (const auto parsed = TryParseGuid(text))
        return *parsed;
    ThrowInvalidForm(path, "GUID", text);
}

} // namespace Qv::Platform::Json
