#pragma once

#include <QString>
#include <QStringView>

namespace Qv::RecordGenerators::Records {

// The identifiers through which the grid, the copy commands and the export address a record's
// cells: "DateTime", "RecordTypeName" and "RecordMetrics[n]" for value column n.
class RecordColumnIds final
{
public:
    RecordColumnIds() = delete;

    static inline const QString DateTime = QStringLiteral("DateTime");
    static inline const QString RecordTypeName = QStringLiteral("RecordTypeName");
    static inline const QString MetricPrefix = QStringLiteral("RecordMetrics[");

    // "RecordMetrics[" + n + "]".
    static QString Compose(int metricIndex);
    // The index of a value-column identifier: the text between "RecordMetrics[" and a final "]"
    // read as an integer (surrounding blanks and a leading sign allowed). False and 0 otherwise,
    // a null identifier included.
    static bool TryParseMetricIndex(QStringView identifier, int &index);
};

} // namespace Qv::RecordGenerators::Records
