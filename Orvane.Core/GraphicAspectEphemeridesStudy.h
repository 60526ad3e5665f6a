#pragma once

#include "AspectEphemeridesStudy.h"
#include "GraphicStudyModel.h"

#include <Qv.RecordGenerators/AspectSeriesSet.h>

namespace Orvane::Models {

// The graphic aspect study: the cycle-angle series of every valid pair over the range. A run
// stores its series only when it succeeds; its Records stay empty.
class GraphicAspectEphemeridesStudy :
    public GraphicStudyModel<AspectEphemeridesStudy, Qv::RecordGenerators::AspectSeriesSet,
                             Qv::SwissEphemeris::AspectMetric>
{
public:
    using GraphicStudyModel::GraphicStudyModel;

    QString DefaultName() const override { return QStringLiteral("Graphic Aspect Ephemeris"); }

protected:
    QFuture<Qv::RecordGenerators::Records::RecordList>
    RunGeneratorAsync(std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris,
                      const Qv::Platform::DateTime &start,
                      std::shared_ptr<Qv::RecordGenerators::Factories::BaseRecordFactory> factory,
                      Qv::RecordGenerators::Base::ProgressReporter progress,
                      std::stop_token cancellation) override;
};

} // namespace Orvane::Models
