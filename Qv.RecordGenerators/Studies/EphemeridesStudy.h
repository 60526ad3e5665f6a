#pragma once

#include "RecordGeneratorStudy.h"

#include <Qv.SwissEphemeris/EphemerisMetric.h>

namespace Qv::RecordGenerators::Studies {

// The ephemeris table study: five values per chosen body at every step.
class EphemeridesStudy : public RecordGeneratorStudy
{
public:
    EphemeridesStudy(const QString &name, std::shared_ptr<SwissEphemeris::Location> location,
                     SwissEphemeris::ZodiacSystem zodiacSystem,
                     SwissEphemeris::CoordinateOrigin coordinateOrigin,
                     SwissEphemeris::ReferencePlane referencePlane,
                     const Platform::DateTime &startDateTime,
                     const Platform::DateTime &endDateTime);

    QString DefaultName() const override { return QStringLiteral("Ephemeris"); }

    // The bodies to compute, in the user's order.
    const std::vector<SwissEphemeris::Body> &Bodies() const { return m_Bodies; }
    std::vector<SwissEphemeris::Body> &Bodies() { return m_Bodies; }
    void SetBodies(std::vector<SwissEphemeris::Body> bodies) { m_Bodies = std::move(bodies); }
    // The values the user chose to show; generation always makes all five per body.
    const std::vector<SwissEphemeris::EphemerisMetric> &Metrics() const { return m_Metrics; }
    std::vector<SwissEphemeris::EphemerisMetric> &Metrics() { return m_Metrics; }
    void SetMetrics(std::vector<SwissEphemeris::EphemerisMetric> metrics)
    {
        m_Metrics = std::move(metrics);
    }

    void DropUnofferedBodies() override { DropUnoffered(m_Bodies); }
    std::shared_ptr<Factories::BaseRecordFactory>
    CreateRecordFactory(const SwissEphemeris::IEphemeris &ephemeris,
                        const Platform::Culture &culture) const override;

protected:
    QFuture<Records::RecordList>
    RunGeneratorAsync(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                      const Platform::DateTime &start,
                      std::shared_ptr<Factories::BaseRecordFactory> factory,
                      Base::ProgressReporter progress, std::stop_token cancellation) override;

private:
    std::vector<SwissEphemeris::Body> m_Bodies;
    std::vector<SwissEphemeris::EphemerisMetric> m_Metrics;
};

} // namespace Qv::RecordGenerators::Studies
