#include "OpenMundaneChartRequest.h"

#include <Qv.ChartContracts/DiagnosticText.h>

namespace Qv::ChartIpc {

using ChartContracts::DiagnosticText;

OpenMundaneChartRequest::OpenMundaneChartRequest(
    ChartContracts::MundaneChartParams params, ChartContracts::BodyList bodies,
    ChartContracts::AngleList aspectAngles,
    std::optional<ChartContracts::ParallelAspectDisplay> parallelAspectDisplay)
    : m_Params(std::move(params))
    , m_Bodies(std::move(bodies))
    , m_AspectAngles(std::move(aspectAngles))
    , m_ParallelAspectDisplay(parallelAspectDisplay)
{ }

QString OpenMundaneChartRequest::ToString() const
{
    return DiagnosticText("OpenMundaneChartRequest")
        .Add("Params", m_Params.ToString())
        .Add("Bodies", DiagnosticText::Of(m_Bodies))
        .Add("AspectAngles", DiagnosticText::Of(m_AspectAngles))
        .Add("ParallelAspectDisplay", DiagnosticText::Of(m_ParallelAspectDisplay))
        .ToString();
}

bool operator==(const OpenMundaneChartRequest &a, const OpenMundaneChartRequest &b)
{
    return a.m_Params == b.m_Params && a.m_Bodies == b.m_Bodies
           && a.m_AspectAngles == b.m_AspectAngles
           && a.m_ParallelAspectDisplay == b.m_ParallelAspectDisplay;
}

size_t qHash(const OpenMundaneChartRequest &value, size_t seed) noexcept
{
    return ChartContracts::HashMembers(qHash(value.Params(), seed), value.Bodies(),
                                       value.AspectAngles(), value.ParallelAspectDisplay());
}

} // namespace Qv::ChartIpc
