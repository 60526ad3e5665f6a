#pragma once

#include <Qv.ChartContracts/ChartLists.h>
#include <Qv.ChartContracts/MundaneChartParams.h>
#include <Qv.ChartContracts/ParallelAspectDisplay.h>

#include <QString>

#include <optional>

namespace Qv::ChartIpc {

// The request to open a mundane chart. Immutable; equal when the parameters are equal, the lists
// are the same objects (or both absent) and the parallel-aspect choices match.
class OpenMundaneChartRequest final
{
public:
    // Default parameters, no lists, no parallel-aspect choice.
    OpenMundaneChartRequest() = default;
    OpenMundaneChartRequest(
        ChartContracts::MundaneChartParams params, ChartContracts::BodyList bodies,
        ChartContracts::AngleList aspectAngles,
        std::optional<ChartContracts::ParallelAspectDisplay> parallelAspectDisplay);

    const ChartContracts::MundaneChartParams &Params() const { return m_Params; }
    const ChartContracts::BodyList &Bodies() const { return m_Bodies; }
    const ChartContracts::AngleList &AspectAngles() const { return m_AspectAngles; }
    const std::optional<ChartContracts::ParallelAspectDisplay> &ParallelAspectDisplay() const
    {
        return m_ParallelAspectDisplay;
    }

    QString ToString() const;

    friend bool operator==(const OpenMundaneChartRequest &a, const OpenMundaneChartRequest &b);

private:
    ChartContracts::MundaneChartParams m_Params;
    ChartContracts::BodyList m_Bodies;
    ChartContracts::AngleList m_AspectAngles;
    std::optional<ChartContracts::ParallelAspectDisplay> m_ParallelAspectDisplay;
};

size_t qHash(const OpenMundaneChartRequest &value, size_t seed = 0) noexcept;

} // namespace Qv::ChartIpc
