/*
 * Computes the cycle-angle series of the study's pairs and stores the finished set in the study,
 * returning an empty record list.
 */
#include "GraphicAspectEphemeridesStudy.h"

#include <Qv.RecordGenerators/GraphicAspectSeriesGenerator.h>

namespace Orvane::Models {

using namespace Qv::RecordGenerators;

QFuture<Records::RecordList> GraphicAspectEphemeridesStudy::RunGeneratorAsync(
    std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris, const Qv::Platform::DateTime &start,
    std::shared_ptr<Factories::BaseRecordFactory>, Base::ProgressReporter progress,
    std::stop_token cancellation)
{
    auto generator = std::make_shared<GraphicAspectSeriesGenerator>(
        std::move(ephemeris), Location().get(), start, EndDateTime(), CoordinateOrigin());
    // The continuation is skipped when the run fails or is cancelled, which leaves the earlier
    // series in place. self keeps the study alive until then; it is null when no shared_ptr owns
    // the study, so this is captured as well.
    return generator
        ->GetSeriesAsync(InnerBodies(), OuterBodies(), Interval(), TimeUnit(), std::move(progress),
                         std::move(cancellation))
        .then(
            [this, self = weak_from_this().lock()](std::shared_ptr<const AspectSeriesSet> series) {
                SetSeries(std::move(series));
                return Records::RecordList();
            });
}

} // namespace Orvane::Models
