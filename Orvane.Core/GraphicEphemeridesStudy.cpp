/*
 * Computes the raw series of the study's bodies and stores the finished set in the study,
 * returning an empty record list.
 */
#include "GraphicEphemeridesStudy.h"

#include <Qv.RecordGenerators/GraphicEphemerisSeriesGenerator.h>

namespace Orvane::Models {

using namespace Qv::RecordGenerators;

// The factory parameter is unnamed because the series generator makes no records.
QFuture<Records::RecordList> GraphicEphemeridesStudy::RunGeneratorAsync(
    std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris, const Qv::Platform::DateTime &start,
    std::shared_ptr<Factories::BaseRecordFactory>, Base::ProgressReporter progress,
    std::stop_token cancellation)
{
    auto generator = std::make_shared<GraphicEphemerisSeriesGenerator>(
        std::move(ephemeris), Location().get(), start, EndDateTime(), CoordinateOrigin());
    // With no context given to then, the lambda may run on the thread that finishes the series, so
    // SetSeries need not happen on the caller's thread. self only holds ownership; the work goes
    // through this.
    return generator
        ->GetSeriesAsync(Bodies(), Interval(), TimeUnit(), std::move(progress),
                         std::move(cancellation))
        .then([this,
               self = weak_from_this().lock()](std::shared_ptr<const EphemerisSeriesSet> series) {
            SetSeries(std::move(series));
            return Records::RecordList();
        });
}

} // namespace Orvane::Models
