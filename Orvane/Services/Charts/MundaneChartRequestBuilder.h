#pragma once

#include <Qv.ChartContracts/IMundaneChartSource.h>
#include <Qv.ChartIpc/ChartRequestEnvelope.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/Location.h>

#include <memory>
#include <optional>

namespace Orvane::Services::Charts {

// Turns a study and a moment the user picked into a request to open a mundane chart.
class MundaneChartRequestBuilder final
{
public:
    MundaneChartRequestBuilder() = delete;

    // The request for a generator study that is a chart source, given the location of its study
    // model: the moment on the wall clock of that location's zone, the source's parameters with
    // the moment as their Universal Time, and its bodies, aspect angles and parallel-aspect
    // choice. Nothing when the moment cannot be put on that wall clock (no location, an unknown
    // zone, a moment before year 1 there). Failures of the source itself propagate.
    static std::optional<Qv::ChartIpc::ChartRequestEnvelope>
    TryBuild(const Qv::ChartContracts::IMundaneChartSource &source,
             const std::shared_ptr<const Qv::SwissEphemeris::Location> &studyLocation,
             const Qv::SwissEphemeris::DateTimeUTC &moment);
};

} // namespace Orvane::Services::Charts
