#pragma once

#include "AspectEphemeridesStudy.h"
#include "AxisRange.h"

#include <Qv.RecordGenerators/AspectSeriesSet.h>

#include <map>

namespace Orvane::Models {

// The graphic aspect study: the cycle-angle series of every valid pair over the range. A run
// stores its series only when it succeeds; its Records stay empty.
class GraphicAspectEphemeridesStudy : public AspectEphemeridesStudy
{
public:
    using AxisRangeMap = std::map<Qv::SwissEphemeris::AspectMetric, AxisRange>;

    GraphicAspectEphemeridesStudy(const QString &name,
                                  std::shared_ptr<Qv::SwissEphemeris::Location> location,
                                  Qv::SwissEphemeris::ZodiacSystem zodiacSystem,
                                  Qv::SwissEphemeris::CoordinateOrigin coordinateOrigin,
                                  Qv::SwissEphemeris::ReferencePlane referencePlane,
                                  const Qv::Platform::DateTime &startDateTime,
                                  const Qv::Platform::DateTime &endDateTime);

    QString DefaultName() const override { return QStringLiteral("Graphic Aspect Ephemeris"); }

    const std::shared_ptr<const Qv::RecordGenerators::AspectSeriesSet> &Series() const
    {
        return m_Series;
    }
    void SetSeries(std::shared_ptr<const Qv::RecordGenerators::AspectSeriesSet> series)
    {
        m_Series = std::move(series);
    }
    const AxisRangeMap &AxisRangeOverrides() const { return m_AxisRangeOverrides; }
    virtual void SetAxisRangeOverrides(AxisRangeMap value)
    {
        m_AxisRangeOverrides = std::move(value);
    }

protected:
    QFuture<Qv::RecordGenerators::Records::RecordList>
    RunGeneratorAsync(std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris,
                      const Qv::Platform::DateTime &start,
                      std::shared_ptr<Qv::RecordGenerators::Factories::BaseRecordFactory> factory,
                      Qv::RecordGenerators::Base::ProgressReporter progress,
                      std::stop_token cancellation) override;

private:
    std::shared_ptr<const Qv::RecordGenerators::AspectSeriesSet> m_Series;
    AxisRangeMap m_AxisRangeOverrides;
};

} // namespace Orvane::Models
