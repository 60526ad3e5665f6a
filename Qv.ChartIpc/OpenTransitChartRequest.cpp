#include "OpenTransitChartRequest.h"

#include <Qv.ChartContracts/DiagnosticText.h>

namespace Qv::ChartIpc {

using ChartContracts::DiagnosticText;

OpenTransitChartRequest::OpenTransitChartRequest(
    ChartContracts::TransitChartParams params, ChartContracts::BodyList bodies,
    ChartContracts::BodyList natalBodies, ChartContracts::AngleList aspectAngles,
    std::optional<ChartContracts::ParallelAspectDisplay> parallelAspectDisplay)
    : m_Params(std::move(params))
    , m_Bodies(std::move(bodies))
    , m_NatalBodies(std::move(natalBodies))
    , m_AspectAngles(std::move(aspectAngles))
    , m_ParallelAspectDisplay(parallelAspectDisplay)
{ }

QString OpenTransitChartRequest::ToString() const
{
    return DiagnosticText("OpenTransitChartRequest")
        .Add("Params", m_Params.ToString())
        .Add("Bodies", DiagnosticText::Of(m_Bodies))
        .Add("NatalBodies", DiagnosticText::Of(m_NatalBodies))
        .Add("AspectAngles", DiagnosticText::Of(m_AspectAngles))
        .Add("ParallelAspectDisplay", DiagnosticText::Of(m_ParallelAspectDisplay))
        .ToString();
}

bool operator==(const OpenTransitChartRequest &a, const OpenTransitChartRequest &b)
{
    return a.m_Params == b.m_Params && a.m_Bodies == b.m_Bodies
           && a.m_NatalBodies == b.m_NatalBodies && a.m_AspectAngles == b.m_AspectAngles
           && a.m_ParallelAspectDisplay == b.m_ParallelAspectDisplay;
}

size_t qHash(const OpenTransitChartRequest &value, size_t seed) noexcept
{
    return ChartContracts::HashMembers(qHash(value.Params(), seed), value.Bodies(),
                                       value.NatalBodies(), value.AspectAngles(),
                                       value.ParallelAspectDisplay());
}

} // namespace Qv::ChartIpc
