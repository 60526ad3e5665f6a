/*
 * Builds and reads back the identifiers of value columns, so that parsing a composed identifier
 * returns its index.
 */
#include "RecordColumnIds.h"

namespace Qv::RecordGenerators::Records {

QString RecordColumnIds::Compose(int metricIndex)
{
    return MetricPrefix + QString::number(metricIndex) + u']';
}

bool RecordColumnIds::TryParseMetricIndex(QStringView identifier, int &index)
{
    index = 0;
    if (identifier.size() <= MetricPrefix.size() || !identifier.startsWith(MetricPrefix)
        || !identifier.endsWith(u']'))
        return false;
    // For "RecordMetrics[12]", 17 characters with a prefix of 14, this takes 17 - 14 - 1 = 2
    // characters, "12". Negative numbers pass, so callers must check the range.
    const QStringView inner
        = identifier.mid(MetricPrefix.size(), identifier.size() - MetricPrefix.size() - 1)
              .trimmed();
    bool ok = false;
    const int value = inner.toInt(&ok);
    if (!ok)
        return false;
    index = value;
    return true;
}

} // namespace Qv::RecordGenerators::Records
