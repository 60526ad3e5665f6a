#pragma once

#include <Qv.ChartContracts/ChartLists.h>
#include <Qv.ChartContracts/ParallelAspectDisplay.h>
#include <Qv.ChartContracts/TransitChartParams.h>

#include <QString>

#include <optional>

namespace Qv::ChartIpc {

// The request to open a transit chart; part of the shared format, never built by this program.
// Immutable; equality as OpenMundaneChartRequest.
class OpenTransitChartRequest final
{
public:
    OpenTransitChartRequest() = default;
    OpenTransitChartRequest(
        ChartContracts::TransitChartParams params, ChartContracts::BodyList bodies,
        ChartContracts::BodyList natalBodies, ChartContracts::AngleList aspectAngles,
        std::optional<ChartContracts::ParallelAspectDisplay> parallelAspectDisplay);

    const ChartContracts::TransitChartParams &Params() const { return m_Params; }
    const ChartContracts::BodyList &Bodies() const { return m_Bodies; }
    const ChartContracts::BodyList &NatalBodies() const { return m_NatalBodies; }
    const ChartContracts::AngleList &AspectAngles() const { return m_AspectAngles; }
    const std::optional<ChartContracts::ParallelAspectDisplay> &ParallelAspectDisplay() const
    {
        return m_ParallelAspectDisplay;
    }

    QString ToString() const;

    friend bool operator==(const OpenTransitChartRequest &a, const OpenTransitChartRequest &b);

private:
    ChartContracts::TransitChartParams m_Params;
    ChartContracts::BodyList m_Bodies;
    ChartContracts::BodyList m_NatalBodies;
    ChartContracts::AngleList m_AspectAngles;
    std::optional<ChartContracts::ParallelAspectDisplay> m_ParallelAspectDisplay;
};

size_t qHash(const OpenTransitChartRequest &value, size_t seed = 0) noexcept;

} // namespace Qv::ChartIpc
