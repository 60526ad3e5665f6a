#pragma once

#include "OpenMundaneChartRequest.h"
#include "OpenTransitChartRequest.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Qv::ChartIpc {

// The versioned envelope in which a chart request travels. Immutable; equal when the version and
// the request type (ordinally) match and the requests are both absent or equal.
class ChartRequestEnvelope final
{
public:
    static constexpr std::int32_t CurrentSchemaVersion = 1;
    static inline const QString OpenMundaneChart = QStringLiteral("OpenMundaneChart");

    // Schema version 1, an empty request type, no requests.
    ChartRequestEnvelope();
    // A null request type is a type that is absent (written as null).
    ChartRequestEnvelope(std::int32_t schemaVersion, QString requestType,
                         std::shared_ptr<const OpenTransitChartRequest> transit,
                         std::shared_ptr<const OpenMundaneChartRequest> mundane);

    // The envelope of a mundane request: version 1, "OpenMundaneChart", no transit request.
    static ChartRequestEnvelope For(OpenMundaneChartRequest request);

    std::int32_t SchemaVersion() const { return m_SchemaVersion; }
    const QString &RequestType() const { return m_RequestType; }
    const std::shared_ptr<const OpenTransitChartRequest> &Transit() const { return m_Transit; }
    const std::shared_ptr<const OpenMundaneChartRequest> &Mundane() const { return m_Mundane; }

    QString ToString() const;

    friend bool operator==(const ChartRequestEnvelope &a, const ChartRequestEnvelope &b);

private:
    std::int32_t m_SchemaVersion = CurrentSchemaVersion;
    QString m_RequestType;
    std::shared_ptr<const OpenTransitChartRequest> m_Transit;
    std::shared_ptr<const OpenMundaneChartRequest> m_Mundane;
};

size_t qHash(const ChartRequestEnvelope &value, size_t seed = 0) noexcept;

} // namespace Qv::ChartIpc
