#include "ChartRequestEnvelope.h"

#include <Qv.ChartContracts/DiagnosticText.h>

namespace Qv::ChartIpc {

using ChartContracts::DiagnosticText;

namespace {

// Nested requests compare and hash by their own value.
template<typename T>
bool SameRequest(const std::shared_ptr<const T> &a, const std::shared_ptr<const T> &b)
{
    return a == b || (a && b && *a == *b);
}

template<typename T>
size_t RequestHash(const std::shared_ptr<const T> &value)
{
    return value ? qHash(*value) : 0;
}

template<typename T>
QString RequestText(const std::shared_ptr<const T> &value)
{
    return value ? value->ToString() : DiagnosticText::Null();
}

} // namespace

ChartRequestEnvelope::ChartRequestEnvelope()
    : m_RequestType(QStringLiteral(""))
{ }

ChartRequestEnvelope::ChartRequestEnvelope(std::int32_t schemaVersion, QString requestType,
                                           std::shared_ptr<const OpenTransitChartRequest> transit,
                                           std::shared_ptr<const OpenMundaneChartRequest> mundane)
    : m_SchemaVersion(schemaVersion)
    , m_RequestType(std::move(requestType))
    , m_Transit(std::move(transit))
    , m_Mundane(std::move(mundane))
{ }

ChartRequestEnvelope ChartRequestEnvelope::For(OpenMundaneChartRequest request)
{
    return ChartRequestEnvelope(
        CurrentSchemaVersion, OpenMundaneChart, nullptr,
        std::make_shared<const OpenMundaneChartRequest>(std::move(request)));
}

QString ChartRequestEnvelope::ToString() const
{
    return DiagnosticText("ChartRequestEnvelope")
        .Add("SchemaVersion", QString::number(m_SchemaVersion))
        .Add("RequestType", m_RequestType.isNull() ? DiagnosticText::Null() : m_RequestType)
        .Add("Transit", RequestText(m_Transit))
        .Add("Mundane", RequestText(m_Mundane))
        .ToString();
}

bool operator==(const ChartRequestEnvelope &a, const ChartRequestEnvelope &b)
{
    // Ordinal text comparison: an absent type differs from an empty one.
    return a.m_SchemaVersion == b.m_SchemaVersion && a.m_RequestType == b.m_RequestType
           && a.m_RequestType.isNull() == b.m_RequestType.isNull()
           && SameRequest(a.m_Transit, b.m_Transit) && SameRequest(a.m_Mundane, b.m_Mundane);
}

size_t qHash(const ChartRequestEnvelope &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.SchemaVersion(), value.RequestType(),
                      RequestHash(value.Transit()), RequestHash(value.Mundane()));
}

} // namespace Qv::ChartIpc
