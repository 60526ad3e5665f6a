#pragma once

#include "AxisRange.h"

#include <Qv.RecordGenerators/EphemerisSeriesSet.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <map>

namespace Orvane::Models {

// The graphic ephemeris study: the raw series of every body over the range. A run stores its
// series only when it succeeds; its Records stay empty.
class GraphicEphemeridesStudy : public Qv::RecordGenerators::Studies::EphemeridesStudy
{
public:
    using AxisRangeMap = std::map<Qv::SwissEphemeris::EphemerisMetric, AxisRange>;

    GraphicEphemeridesStudy(const QString &name,
                            std::shared_ptr<Qv::SwissEphemeris::Location> location,
                            Qv::SwissEphemeris::ZodiacSystem zodiacSystem,
                            Qv::SwissEphemeris::CoordinateOrigin coordinateOrigin,
                            Qv::SwissEphemeris::ReferencePlane referencePlane,
                            const Qv::Platform::DateTime &startDateTime,
                            const Qv::Platform::DateTime &endDateTime);

    QString DefaultName() const override { return QStringLiteral("Graphic Ephemeris"); }

    // The series of the latest successful run, or none.
    const std::shared_ptr<const Qv::RecordGenerators::EphemerisSeriesSet> &Series() const
    {
        return m_Series;
    }
    void SetSeries(std::shared_ptr<const Qv::RecordGenerators::EphemerisSeriesSet> series)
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
    std::shared_ptr<const Qv::RecordGenerators::EphemerisSeriesSet> m_Series;
    AxisRangeMap m_AxisRangeOverrides;
};

} // namespace Orvane::Models
