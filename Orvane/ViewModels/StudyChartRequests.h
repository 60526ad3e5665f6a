#pragma once

#include <Qv.ChartIpc/ChartRequestEnvelope.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <optional>

class QObject;

namespace Orvane::ViewModels {

// The request to open a mundane chart for whatever a view holds as its study.
class StudyChartRequests final
{
public:
    StudyChartRequests() = delete;

    // Nothing unless the candidate is a generator study view model that is a chart source; the
    // request builder then gets it with its study model's location.
    static std::optional<Qv::ChartIpc::ChartRequestEnvelope>
    TryBuild(const QObject *candidate, const Qv::SwissEphemeris::DateTimeUTC &moment);
};

} // namespace Orvane::ViewModels
