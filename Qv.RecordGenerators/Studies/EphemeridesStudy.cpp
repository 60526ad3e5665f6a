#include "EphemeridesStudy.h"

#include <Qv.RecordGenerators/GeocentricEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/HeliocentricEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/TopocentricEphemerisRecordGenerator.h>

namespace Qv::RecordGenerators::Studies {

using SwissEphemeris::CoordinateOrigin;

EphemeridesStudy::EphemeridesStudy(const QString &name,
                                   std::shared_ptr<SwissEphemeris::Location> location,
                                   SwissEphemeris::ZodiacSystem zodiacSystem,
                                   SwissEphemeris::CoordinateOrigin coordinateOrigin,
                                   SwissEphemeris::ReferencePlane referencePlane,
                                   const Platform::DateTime &startDateTime,
                                   const Platform::DateTime &endDateTime)
    : RecordGeneratorStudy(name, std::move(location), zodiacSystem, coordinateOrigin,
                           referencePlane, startDateTime, endDateTime)
{ }

std::shared_ptr<Factories::BaseRecordFactory>
EphemeridesStudy::CreateRecordFactory(const SwissEphemeris::IEphemeris &,
                                      const Platform::Culture &culture) const
{
    auto factory = std::make_shared<Factories::EphemerisRecordFactory>(ReferencePlane(), culture);
    factory->SetupMetrics(m_Bodies);
    return factory;
}

QFuture<Records::RecordList>
EphemeridesStudy::RunGeneratorAsync(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                    const Platform::DateTime &start,
                                    std::shared_ptr<Factories::BaseRecordFactory> factory,
                                    Base::ProgressReporter progress, std::stop_token cancellation)
{
    std::shared_ptr<Base::EphemerisRecordGeneratorBase> generator;
    const SwissEphemeris::Location *location = Location().get();
    switch (CoordinateOrigin()) {
    case CoordinateOrigin::Geocentric:
        generator = std::make_shared<GeocentricEphemerisRecordGenerator>(ephemeris, location, start,
                                                                         EndDateTime());
        break;
    case CoordinateOrigin::Topocentric:
        generator = std::make_shared<TopocentricEphemerisRecordGenerator>(ephemeris, location,
                                                                          start, EndDateTime());
        break;
    case CoordinateOrigin::Heliocentric:
        generator = std::make_shared<HeliocentricEphemerisRecordGenerator>(ephemeris, location,
                                                                           start, EndDateTime());
        break;
    default:
        throw Platform::ArgumentOutOfRangeError(
            QStringLiteral("The study's coordinate origin has no ephemeris record generator."),
            QStringLiteral("CoordinateOrigin"));
    }
    generator->SetBodies(m_Bodies);
    generator->SetRecordFactory(
        RequireFactory<Factories::EphemerisRecordFactory>(std::move(factory)));
    return generator->GenerateAsync(Interval(), TimeUnit(), std::move(progress),
                                    std::move(cancellation));
}

} // namespace Qv::RecordGenerators::Studies
