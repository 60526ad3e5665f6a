#pragma once

#include "RecordMetricType.h"

#include <QString>

#include <cstdint>

namespace Qv::RecordGenerators::Records {

// The description of one value column of a study's records.
class RecordMetric final
{
public:
    RecordMetric() = default;
    RecordMetric(const QString &header, RecordMetricType metricType, std::int32_t signMode = 0)
        : m_Header(header)
        , m_MetricType(metricType)
        , m_SignMode(signMode)
    { }

    const QString &Header() const { return m_Header; }
    RecordMetricType MetricType() const { return m_MetricType; }
    // 1 makes a sign column available in the equatorial plane; the factories always write 0.
    std::int32_t SignMode() const { return m_SignMode; }

    friend bool operator==(const RecordMetric &, const RecordMetric &) = default;

private:
    QString m_Header;
    RecordMetricType m_MetricType = RecordMetricType::Longitude;
    std::int32_t m_SignMode = 0;
};

} // namespace Qv::RecordGenerators::Records
