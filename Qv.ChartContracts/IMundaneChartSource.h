#pragma once

#include "MundaneChartParams.h"
#include "ParallelAspectDisplay.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/Body.h>

#include <optional>
#include <vector>

namespace Qv::ChartContracts {

// A study that can be sent as a mundane chart. Only GetChartParams must be supplied; a source
// without the others offers no bodies, no aspect angles and no parallel-aspect choice.
class IMundaneChartSource
{
public:
    virtual ~IMundaneChartSource() = default;

    // The study's chart parameters for a moment on the wall clock of its place.
    virtual MundaneChartParams GetChartParams(const Platform::DateTime &localDateTime) const = 0;
    // The bodies to show.
    virtual std::vector<SwissEphemeris::Body> GetChartBodies() const { return {}; }
    // The aspect angles, in degrees.
    virtual std::vector<double> GetChartAspectAngles() const { return {}; }
    virtual std::optional<ParallelAspectDisplay> GetChartParallelAspectDisplay() const
    {
        return std::nullopt;
    }

protected:
    IMundaneChartSource() = default;
    IMundaneChartSource(const IMundaneChartSource &) = default;
    IMundaneChartSource &operator=(const IMundaneChartSource &) = default;
};

} // namespace Qv::ChartContracts
