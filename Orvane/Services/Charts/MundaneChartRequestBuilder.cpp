#include "MundaneChartRequestBuilder.h"

#include <exception>

namespace Orvane::Services::Charts {

using Qv::ChartIpc::ChartRequestEnvelope;
using Qv::ChartIpc::OpenMundaneChartRequest;

std::optional<ChartRequestEnvelope> MundaneChartRequestBuilder::TryBuild(
    const Qv::ChartContracts::IMundaneChartSource &source,
    const std::shared_ptr<const Qv::SwissEphemeris::Location> &studyLocation,
    const Qv::SwissEphemeris::DateTimeUTC &moment)
{
    // An instant has exactly one wall-clock reading, so no ambiguity can arise here.
    Qv::Platform::DateTime localDateTime;
    try {
        if (!studyLocation)
            return std::nullopt;
        localDateTime = moment.ToDateTime(studyLocation->TimeZoneId());
    } catch (const std::exception &) {
        return std::nullopt;
    }
    auto params = source.GetChartParams(localDateTime).WithDateTimeUtc(moment);
    auto bodies
        = std::make_shared<const std::vector<Qv::SwissEphemeris::Body>>(source.GetChartBodies());
    auto angles = std::make_shared<const std::vector<double>>(source.GetChartAspectAngles());
    auto parallel = source.GetChartParallelAspectDisplay();
    return ChartRequestEnvelope::For(
        OpenMundaneChartRequest(std::move(params), std::move(bodies), std::move(angles), parallel));
}

} // namespace Orvane::Services::Charts
