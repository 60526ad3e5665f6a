#include "BaseRecordFactory.h"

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
        values.Text() += Format::SignPosition(position.Longitude(), position.Motion(), 7);
    values.EndValue();
    AppendNumber(values.Text(), position.Latitude(), false, m_Culture);
    values.EndValue();
    AppendNumber(values.Text(), position.Distance(), false, m_Culture);
    values.EndValue();
    AppendNumber(values.Text(), position.LongitudeSpeed(), false, m_Culture);
    values.EndValue();
}

void BaseRecordFactory::AppendNumber(QString &text, double value, bool wrapAt360,
                                     const Platform::Culture &culture)
{
    constexpr std::int64_t factor = 100000;
    Platform::Decimal settled;
    if (Format::TrySettle(value, 7, settled)) {
        if (wrapAt360)
            settled = Format::WrapAt360(settled);
        // Written from the cut integer, so the text is exact and a value that cuts to zero
        // carries no minus sign.
        const std::int64_t units = Format::TruncatedUnits(settled, factor);
        if (units < 0)
            text += culture.NegativeSign;
        const std::uint64_t magnitude
            = units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
        text += QString::number(magnitude / factor);
        text += culture.DecimalSeparator;
        const auto fraction = int(magnitude % factor);
        char16_t digits[5];
        int rest = fraction;
        for (int i = 4; i >= 0; --i) {
            digits[i] = char16_t(u'0' + rest % 10);
            rest /= 10;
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
