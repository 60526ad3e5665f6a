#include "BaseRecordFactory.h"

#include "Internal/FastValueTexts.h"

#include <Qv.SwissEphemeris/Format.h>

#include <QVarLengthArray>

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

void BaseRecordFactory::AppendSignPosition(QString &text, double longitude,
                                           SwissEphemeris::MotionState motion)
{
    std::int32_t arcSeconds = 0;
    if (!Internal::TryLongitudeArcSeconds(longitude, arcSeconds)) {
        text += Format::SignPosition(longitude, motion, 7);
        return;
    }
    // The same text as Format::SignPosition, built in place: "03°Leo27'D".
    const std::int32_t sign = arcSeconds / 108000;
    const std::int32_t within = arcSeconds % 108000;
    const std::int32_t degrees = within / 3600;
    const std::int32_t minutes = within % 3600 / 60;
    const char *abbreviation = Format::SignAbbreviations[std::size_t(sign)];
    char16_t buffer[10] = {char16_t(u'0' + degrees / 10),
                           char16_t(u'0' + degrees % 10),
                           u'\u00B0',
                           char16_t(abbreviation[0]),
                           char16_t(abbreviation[1]),
                           char16_t(abbreviation[2]),
                           char16_t(u'0' + minutes / 10),
                           char16_t(u'0' + minutes % 10),
                           u'\'',
                           u'D'};
    qsizetype length = 9;
    if (motion == SwissEphemeris::MotionState::Direct)
        length = 10;
    else if (motion == SwissEphemeris::MotionState::Retrograde) {
        buffer[9] = u'R';
        length = 10;
    }
    text.append(reinterpret_cast<const QChar *>(buffer), length);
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
        // carries no minus sign. Built in a local buffer and appended once.
        QVarLengthArray<QChar, 48> buffer;
        if (units < 0)
            buffer.append(culture.NegativeSign.constData(), culture.NegativeSign.size());
        const std::uint64_t magnitude
            = units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
        char16_t digits[24];
        int begin = 24;
        std::uint64_t whole = magnitude / factor;
        do {
            digits[--begin] = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        buffer.append(reinterpret_cast<const QChar *>(digits + begin), 24 - begin);
        buffer.append(culture.DecimalSeparator.constData(), culture.DecimalSeparator.size());
        std::uint64_t fraction = magnitude % factor;
        for (int i = 4; i >= 0; --i) {
            digits[i] = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        buffer.append(reinterpret_cast<const QChar *>(digits), 5);
        text.append(buffer.constData(), buffer.size());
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
