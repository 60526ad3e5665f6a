/*
 * Holds the choices of an aspect table study and the overrides that turn them into columns and
 * records. The two body lists decide what is computed: the overrides read them to build the
 * factory and to feed the generator. The aspect angles and the two metric lists are only stored
 * here and do not affect those steps. All lists start empty, and the setters store what they are
 * given.
 */
#pragma once

#include <Qv.RecordGenerators/Studies/RecordGeneratorStudy.h>
#include <Qv.SwissEphemeris/AspectMetric.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>

namespace Orvane::Models {

// The aspect table study: the five values of every distinct body, then cycle angle, phase and
// separation of every pair of an inner and an outer body.
class AspectEphemeridesStudy : public Qv::RecordGenerators::Studies::RecordGeneratorStudy
{
public:
    AspectEphemeridesStudy(const QString &name,
                           std::shared_ptr<Qv::SwissEphemeris::Location> location,
                           Qv::SwissEphemeris::ZodiacSystem zodiacSystem,
                           Qv::SwissEphemeris::CoordinateOrigin coordinateOrigin,
                           Qv::SwissEphemeris::ReferencePlane referencePlane,
                           const Qv::Platform::DateTime &startDateTime,
                           const Qv::Platform::DateTime &endDateTime);

    QString DefaultName() const override { return QStringLiteral("Aspect Ephemeris"); }

    const std::vector<Qv::SwissEphemeris::Body> &InnerBodies() const { return m_InnerBodies; }
    // Gives the list itself, so bodies can be added in place. References to its elements do not
    // outlive a change that makes it grow or replaces it.
    std::vector<Qv::SwissEphemeris::Body> &InnerBodies() { return m_InnerBodies; }
    void SetInnerBodies(std::vector<Qv::SwissEphemeris::Body> value)
    {
        m_InnerBodies = std::move(value);
    }
    const std::vector<Qv::SwissEphemeris::Body> &OuterBodies() const { return m_OuterBodies; }
    std::vector<Qv::SwissEphemeris::Body> &OuterBodies() { return m_OuterBodies; }
    void SetOuterBodies(std::vector<Qv::SwissEphemeris::Body> value)
    {
        m_OuterBodies = std::move(value);
    }
    // Aspect angles in degrees, for the chart hand-off; generation does not use them.
    const std::vector<double> &Aspects() const { return m_Aspects; }
    std::vector<double> &Aspects() { return m_Aspects; }
    void SetAspects(std::vector<double> value) { m_Aspects = std::move(value); }
    const std::vector<Qv::SwissEphemeris::EphemerisMetric> &BodyMetrics() const
    {
        return m_BodyMetrics;
    }
    std::vector<Qv::SwissEphemeris::EphemerisMetric> &BodyMetrics() { return m_BodyMetrics; }
    void SetBodyMetrics(std::vector<Qv::SwissEphemeris::EphemerisMetric> value)
    {
        m_BodyMetrics = std::move(value);
    }
    const std::vector<Qv::SwissEphemeris::AspectMetric> &AspectMetrics() const
    {
        return m_AspectMetrics;
    }
    std::vector<Qv::SwissEphemeris::AspectMetric> &AspectMetrics() { return m_AspectMetrics; }
    void SetAspectMetrics(std::vector<Qv::SwissEphemeris::AspectMetric> value)
    {
        m_AspectMetrics = std::move(value);
    }

    void DropUnofferedBodies() override;
    // The factory fits only the lists it was built from, so changed lists need a new one.
    std::shared_ptr<Qv::RecordGenerators::Factories::BaseRecordFactory>
    CreateRecordFactory(const Qv::SwissEphemeris::IEphemeris &ephemeris,
                        const Qv::Platform::Culture &culture) const override;

protected:
    // Expects a factory of the kind CreateRecordFactory makes. The graphic aspect study overrides
    // this again and leaves the factory unused.
    QFuture<Qv::RecordGenerators::Records::RecordList>
    RunGeneratorAsync(std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris,
                      const Qv::Platform::DateTime &start,
                      std::shared_ptr<Qv::RecordGenerators::Factories::BaseRecordFactory> factory,
                      Qv::RecordGenerators::Base::ProgressReporter progress,
                      std::stop_token cancellation) override;

private:
    // List order does not set column order, since bodies are sorted by aspect rank. Rank also
    // decides the pairs: an inner Sun with an outer Moon gives none, because the Moon ranks first,
    // while the reverse gives Moon/Sun.
    std::vector<Qv::SwissEphemeris::Body> m_InnerBodies;
    std::vector<Qv::SwissEphemeris::Body> m_OuterBodies;
    std::vector<double> m_Aspects;
    std::vector<Qv::SwissEphemeris::EphemerisMetric> m_BodyMetrics;
    std::vector<Qv::SwissEphemeris::AspectMetric> m_AspectMetrics;
};

} // namespace Orvane::Models
