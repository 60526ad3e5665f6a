#include "BaseRecordFactory.h"

#include "Internal/FastValueTexts.h"

#include <Qv.SwissEphemeris/Format.h>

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

void BaseRecordFactory::AddBodyMetricValues(Records::RecordValues::Builder &values,
                                            const SwissEphemeris::BodyPosition &position,
                                            int signMode) const
{
    AppendNumber(values.Text(), position.Longitude(), true, m_Culture);
    values.EndValue();
    if (m_ReferencePlane == ReferencePlane::Ecliptic || signMode == 1)
        AppendSignPosition(values.Text(), position.Longitude(), position.Motion());
    values.EndValue();
    AppendNumber(values.Text(), position.Latitude(), false, m_Culture);
    values.EndValue();
    AppendNumber(values.Text(), position.Distance(), false, m_Culture);
    values.EndValue();
    AppendNumber(values.Text(), position.LongitudeSpeed(), false, m_Culture);
    values.EndValue();
}

namespace {

void AppendTwoDigits(QString &text, std::int32_t value)
{
    const char16_t digits[2] = {char16_t(u'0' + value / 10), char16_t(u'0' + value % 10)};
    text.append(reinterpret_cast<const QChar *>(digits), 2);
}

} // namespace

void BaseRecordFactory::AppendSignPosition(QString &text, double longitude,
                                           SwissEphemeris::MotionState motion)
{
    std::int32_t arcSeconds = 0;
    if (!Internal::TryLongitudeArcSeconds(longitude, arcSeconds)) {
        text += Format::SignPosition(longitude, motion, 7);
        return;
    }
    // The same text as Format::SignPosition, built in place.
    const std::int32_t sign = arcSeconds / 108000;
    const std::int32_t within = arcSeconds % 108000;
    AppendTwoDigits(text, within / 3600);
    text += QChar(0x00B0);
    text += QLatin1String(Format::SignAbbreviations[std::size_t(sign)]);
    AppendTwoDigits(text, within % 3600 / 60);
    text += u'\'';
    if (motion == SwissEphemeris::MotionState::Direct)
        text += u'D';
    else if (motion == SwissEphemeris::MotionState::Retrograde)
        text += u'R';
}

void BaseRecordFactory::AppendNumber(QString &text, double value, bool wrapAt360,
                                     const Platform::Culture &culture)
{
    constexpr std::int64_t factor = 100000;
    std::int64_t units = 0;
    Platform::Decimal settled;
    bool isSettled = Internal::TryTruncatedUnits(value, wrapAt360, units);
    if (!isSettled && Format::TrySettle(value, 7, settled)) {
        if (wrapAt360)
            settled = Format::WrapAt360(settled);
        units = Format::TruncatedUnits(settled, factor);
        isSettled = true;
    }
    if (isSettled) {
        // Written from the cut integer, so the text is exact and a value that cuts to zero
        // carries no minus sign.
        if (units < 0)
            text += culture.NegativeSign;
        const std::uint64_t magnitude
            = units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
        char16_t digits[24];
        int begin = 24;
        std::uint64_t whole = magnitude / factor;
        do {
            digits[--begin] = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        text.append(reinterpret_cast<const QChar *>(digits + begin), 24 - begin);
        text += culture.DecimalSeparator;
        std::uint64_t fraction = magnitude % factor;
        for (int i = 4; i >= 0; --i) {
            digits[i] = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        text.append(reinterpret_cast<const QChar *>(digits), 5);
        return;
    }
    if (std::isnan(value)) {
        text += culture.NaNSymbol;
    } else if (std::isinf(value)) {
        text += value > 0 ? culture.PositiveInfinitySymbol : culture.NegativeInfinitySymbol;
    } else {
        QString plain = QString::number(std::fabs(value), 'f', 5);
        plain.replace(u'.', culture.DecimalSeparator);
        if (value < 0)
            text += culture.NegativeSign;
        text += plain;
    }
}

QString BaseRecordFactory::FormatNumber(double value, bool wrapAt360,
                                        const Platform::Culture &culture)
{
    QString text;
    AppendNumber(text, value, wrapAt360, culture);
    return text;
}

} // namespace Qv::RecordGenerators::Factories
