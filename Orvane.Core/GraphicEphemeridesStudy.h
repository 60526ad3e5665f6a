#pragma once

#include "GraphicStudyModel.h"

#include <Qv.RecordGenerators/EphemerisSeriesSet.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

namespace Orvane::Models {

// The graphic ephemeris study: the raw series of every body over the range. A run stores its
// series only when it succeeds; its Records stay empty.
class GraphicEphemeridesStudy :
    public GraphicStudyModel<Qv::RecordGenerators::Studies::EphemeridesStudy,
                             Qv::RecordGenerators::EphemerisSeriesSet,
                             Qv::SwissEphemeris::EphemerisMetric>
{
public:
    using GraphicStudyModel::GraphicStudyModel;

    QString DefaultName() const override { return QStringLiteral("Graphic Ephemeris"); }

protected:
    QFuture<Qv::RecordGenerators::Records::RecordList>
    RunGeneratorAsync(std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris,
                      const Qv::Platform::DateTime &start,
                      std::shared_ptr<Qv::RecordGenerators::Factories::BaseRecordFactory> factory,
                      Qv::RecordGenerators::Base::ProgressReporter progress,
                      std::stop_token cancellation) override;
};

} // namespace Orvane::Models
