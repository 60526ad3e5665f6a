#include "StudyChartRequests.h"

#include <Orvane/Services/Charts/MundaneChartRequestBuilder.h>
#include <Qv.Controls.SwissEph/ViewModels/GeneratorStudyViewModel.h>

namespace Orvane::ViewModels {

std::optional<Qv::ChartIpc::ChartRequestEnvelope>
StudyChartRequests::TryBuild(const QObject *candidate,
                             const Qv::SwissEphemeris::DateTimeUTC &moment)
{
    const auto *source = dynamic_cast<const Qv::ChartContracts::IMundaneChartSource *>(candidate);
    const auto *study
        = qobject_cast<const Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel *>(
            candidate);
    if (!source || !study || !study->GeneratorStudy())
        return std::nullopt;
    return Orvane::Services::Charts::MundaneChartRequestBuilder::TryBuild(
        *source, study->GeneratorStudy()->Location(), moment);
}

} // namespace Orvane::ViewModels
