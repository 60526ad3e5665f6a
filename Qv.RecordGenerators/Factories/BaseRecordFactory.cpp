/*
 * Turns the doubles of a body position into culture-specific texts and describes the columns they
 * fill. A number is first reduced to an integer count of 1e-5, by the quick double path where that
 * is certain and by decimal arithmetic otherwise, and its digits are then written from that
 * integer. Values that cannot be reduced take a separate text path. Sign positions likewise try
 * whole arc seconds first and fall back to Format. AddBodyMetricHeaders and AddBodyMetricValues
 * must keep the same order, since values are matched to columns by position alone.
 */
#include "BaseRecordFactory.h"

#include "Internal/FastValueTexts.h"

#include <Qv.SwissEphemeris/Format.h>

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>

namespace Qv::RecordGenerators::Factories {

using Records::RecordMetric;
using Records::RecordMetricType;
using SwissEphemeris::Format;
using SwissEphemeris::ReferencePlane;

BaseRecordFactory::BaseRecordFactory(SwissEphemeris::ReferencePlane plane,
                                     Platform::Culture culture)
    : m_ReferencePlane(plane)
    , m_Culture(std::move(culture))
{ }

void BaseRecordFactory::AddBodyMetricHeaders(std::vector<RecordMetric> &metrics,
                                             const SwissEphemeris::Body &body) const
{
    const QString name = body.Name();
    // The plane changes the names and types of the first and third columns only; the sign column
    // is there in both planes, so a body takes five columns either way.
    const bool ecliptic = m_ReferencePlane == ReferencePlane::Ecliptic;
    metrics.emplace_back(
        name + (ecliptic ? QStringLiteral(" Longitude") : QStringLiteral(" Right Asc")),
        ecliptic ? RecordMetricType::Longitude : RecordMetricType::RightAscension);
    metrics.emplace_back(name + QStringLiteral(" Sign"), RecordMetricType::SignCoordinate);
    metrics.emplace_back(
        name + (ecliptic ? QStringLiteral(" Latitude") : QStringLiteral(" Declination")),
        ecliptic ? RecordMetricType::Latitude : RecordMetricType::Declination);
    metrics.emplace_back(name + QStringLiteral(" Distance"), RecordMetricType::Distance);
    metrics.emplace_back(name + QStringLiteral(" Speed"), RecordMetricType::Speed);
}

namespace {

// Tied to the factor 1e5 in TryTruncatedUnits and to the five decimals WriteUnits writes; the
// three must change together.
constexpr std::int64_t UnitsPerWhole = 100000;

// The exact path of TrySettledUnits, for the few values the shortcut leaves to it.
[[gnu::noinline]] bool TryExactUnits(double value, bool wrapAt360, std::int64_t &units)
{
    Platform::Decimal settled;
    if (!Format::TrySettle(value, 7, settled))
        return false;
    // Wrapping comes after settling: 359.99999996 settles to 360 and then wraps to 0, whereas
    // wrapping first would leave it to print as 360.00000.
    if (wrapAt360)
        settled = Format::WrapAt360(settled);
    // Cutting comes last, so a double a hair under 1.00001 has already settled to it and gives
    // 100001 units, not 100000.
    units = Format::TruncatedUnits(settled, UnitsPerWhole);
    return true;
}

// The value settled to 7 decimals, wrapped below 360 when asked and cut toward zero to 5
// decimals, as a count of 1e-5; false when the value cannot be settled.
inline bool TrySettledUnits(double value, bool wrapAt360, std::int64_t &units)
{
    // 123.456789 scales to 12345678.9, whose fraction is clear of both margins, so the shortcut
    // gives 12345678. A round value such as 5.0 has fraction 0 and goes to the exact path.
    return Internal::TryTruncatedUnits(value, wrapAt360, units)
           || TryExactUnits(value, wrapAt360, units);
}

// Short texts (a sign, a separator) are copied by hand: a library copy costs more than they do.
char16_t *WriteText(char16_t *out, QStringView text)
{
    for (const QChar c : text)
        *out++ = c.unicode();
    return out;
}

// "00" to "99".
constexpr std::array<char16_t, 200> DigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char16_t(u'0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
    }
    return pairs;
}();

char16_t *WritePair(char16_t *out, std::uint32_t n)
{
    // Each number takes two neighbouring entries, so 47 is read from 94 and 95. n must be below
    // 100, as the table is not bounds-checked.
    out[0] = DigitPairs[2 * n];
    out[1] = DigitPairs[2 * n + 1];
    return out + 2;
}

// Whole parts of record values have at most four digits; longer ones take the loop.
char16_t *WriteWhole(char16_t *out, std::uint64_t n)
{
    if (n < 10) {
        *out = char16_t(u'0' + n);
        return out + 1;
    }
    if (n < 100)
        return WritePair(out, std::uint32_t(n));
    if (n < 1000) {
        *out = char16_t(u'0' + n / 100);
        // The pair keeps its leading zero, so 705 is written as "7" and "05".
        return WritePair(out + 1, std::uint32_t(n % 100));
    }
    if (n < 10000)
        return WritePair(WritePair(out, std::uint32_t(n / 100)), std::uint32_t(n % 100));
    // Twenty digits hold the largest 64-bit unsigned number. They are produced last digit first,
    // so they fill the buffer from its end and are then copied forward.
    char16_t digits[20];
    char16_t *begin = digits + 20;
    do {
        *--begin = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (begin != digits + 20)
        *out++ = *begin++;
    return out;
}

// The most characters WriteUnits writes in a culture.
qsizetype MaxUnitsChars(const Platform::Culture &culture)
{
    // An upper bound: the sign is counted even for positive values, with 20 digits for the whole
    // part and 5 for the decimals. WriteUnits does no bounds checks and relies on callers
    // providing this much room.
    return culture.NegativeSign.size() + 20 + culture.DecimalSeparator.size() + 5;
}

// Writes a count of 1e-5 as its decimal text with five decimals; returns the end. Written from
// the cut integer, so the text is exact and a count of zero carries no minus sign.
char16_t *WriteUnits(char16_t *out, std::int64_t units, const Platform::Culture &culture)
{
    if (units < 0)
        out = WriteText(out, culture.NegativeSign);
    // Negated as unsigned, because negating the lowest 64-bit signed value would overflow.
    const std::uint64_t magnitude
        = units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    out = WriteWhole(out, magnitude / UnitsPerWhole);
    out = WriteText(out, culture.DecimalSeparator);
    // For 12345678 units the whole part is 123 and the fraction 45678, written as 45, 67 and 8.
    // The pairs keep leading zeros, so a fraction of 42 becomes "00042".
    const auto fraction = std::uint32_t(magnitude % UnitsPerWhole);
    out = WritePair(out, fraction / 1000);
    out = WritePair(out, fraction % 1000 / 10);
    *out = char16_t(u'0' + fraction % 10);
    return out + 1;
}

// The text of a value that cannot be settled: NaN, infinities, and 1e9 or more.
QString UnsettledText(double value, const Platform::Culture &culture)
{
    if (std::isnan(value))
        return culture.NaNSymbol;
    if (std::isinf(value))
        return value > 0 ? culture.PositiveInfinitySymbol : culture.NegativeInfinitySymbol;
    // The absolute value keeps Qt's own minus sign out, so the culture's can be put in front. Such
    // a number is rounded to five decimals rather than cut, and is never wrapped below 360.
    QString plain = QString::number(std::fabs(value), 'f', 5);
    plain.replace(u'.', culture.DecimalSeparator);
    return value < 0 ? culture.NegativeSign + plain : plain;
}

// Two degree digits, the degree sign, three letters, two minute digits, the minute mark and one
// motion letter.
constexpr qsizetype MaxSignPositionChars = 10;

// The same text as Format::SignPosition at 7 decimals, "03°Leo27'D", for a longitude in whole arc
// seconds as TryLongitudeArcSeconds gives it; returns the end.
char16_t *WriteSignPosition(char16_t *out, std::int32_t arcSeconds,
                            SwissEphemeris::MotionState motion)
{
    // A sign spans 30 degrees, or 108000 arc seconds. For 444450 the sign index is 4 and 12450
    // remain, giving 3 degrees and 27 minutes; the last 30 seconds are dropped. A longitude below
    // 360 keeps the index at 11 or less.
    const std::int32_t sign = arcSeconds / 108000;
    const std::int32_t within = arcSeconds % 108000;
    const std::int32_t degrees = within / 3600;
    const std::int32_t minutes = within % 3600 / 60;
    const char *abbreviation = Format::SignAbbreviations[std::size_t(sign)];
    out[0] = char16_t(u'0' + degrees / 10);
    out[1] = char16_t(u'0' + degrees % 10);
    out[2] = u'\u00B0';
    out[3] = char16_t(abbreviation[0]);
    out[4] = char16_t(abbreviation[1]);
    out[5] = char16_t(abbreviation[2]);
    out[6] = char16_t(u'0' + minutes / 10);
    out[7] = char16_t(u'0' + minutes % 10);
    out[8] = u'\'';
    if (motion == SwissEphemeris::MotionState::Direct) {
        out[9] = u'D';
        return out + 10;
    }
    if (motion == SwissEphemeris::MotionState::Retrograde) {
        out[9] = u'R';
        return out + 10;
    }
    // Any other motion state gets no letter, so the text is one character shorter.
    return out + 9;
}

} // namespace

void BaseRecordFactory::AddBodyMetricValues(Records::RecordValues::Builder &values,
                                            const SwissEphemeris::BodyPosition &position,
                                            int signMode) const
{
    WriteNumber(values, position.Longitude(), true, m_Culture);
    // The sign is derived from the longitude, so it is written for an ecliptic position, or in any
    // plane when signMode is 1.
    if (m_ReferencePlane == ReferencePlane::Ecliptic || signMode == 1) {
        std::int32_t arcSeconds = 0;
        if (Internal::TryLongitudeArcSeconds(position.Longitude(), arcSeconds)) {
            char16_t *begin = values.Grow(MaxSignPositionChars);
            values.Commit(WriteSignPosition(begin, arcSeconds, position.Motion()) - begin);
        } else {
            values.Write(Format::SignPosition(position.Longitude(), position.Motion(), 7));
        }
    }
    // Closes the sign value even when nothing was written, so that latitude and the values after
    // it stay under their own columns. WriteNumber closes its own values.
    values.EndValue();
    WriteNumber(values, position.Latitude(), false, m_Culture);
    WriteNumber(values, position.Distance(), false, m_Culture);
    WriteNumber(values, position.LongitudeSpeed(), false, m_Culture);
}

void BaseRecordFactory::WriteNumber(Records::RecordValues::Builder &values, double value,
                                    bool wrapAt360, const Platform::Culture &culture)
{
    std::int64_t units = 0;
    if (TrySettledUnits(value, wrapAt360, units)) {
        // Room is requested for the longest possible text, and only the length really written is
        // committed. The branches mirror those of AppendNumber, which must give the same text.
        char16_t *begin = values.Grow(MaxUnitsChars(culture));
        values.Commit(WriteUnits(begin, units, culture) - begin);
    } else {
        values.Write(UnsettledText(value, culture));
    }
    values.EndValue();
}

void BaseRecordFactory::AppendSignPosition(QString &text, double longitude,
                                           SwissEphemeris::MotionState motion)
{
    std::int32_t arcSeconds = 0;
    if (!Internal::TryLongitudeArcSeconds(longitude, arcSeconds)) {
        text += Format::SignPosition(longitude, motion, 7);
        return;
    }
    char16_t buffer[MaxSignPositionChars];
    const char16_t *end = WriteSignPosition(buffer, arcSeconds, motion);
    text.append(reinterpret_cast<const QChar *>(buffer), end - buffer);
}

void BaseRecordFactory::AppendNumber(QString &text, double value, bool wrapAt360,
                                     const Platform::Culture &culture)
{
    std::int64_t units = 0;
    if (!TrySettledUnits(value, wrapAt360, units)) {
        text += UnsettledText(value, culture);
        return;
    }
    // Digits take at most 25 characters, so sign and separator texts of up to 23 characters
    // together stay within the inline buffer; longer ones move it to the heap.
    QVarLengthArray<char16_t, 48> buffer(MaxUnitsChars(culture));
    const char16_t *end = WriteUnits(buffer.data(), units, culture);
    text.append(reinterpret_cast<const QChar *>(buffer.constData()), end - buffer.constData());
}

QString BaseRecordFactory::FormatNumber(double value, bool wrapAt360,
                                        const Platform::Culture &culture)
{
    QString text;
    AppendNumber(text, value, wrapAt360, culture);
    return text;
}

} // namespace Qv::RecordGenerators::Factories
