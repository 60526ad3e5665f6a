/*
 * Turns the study's inner and outer body lists into a table run. CreateRecordFactory fixes the
 * columns from those lists, and RunGeneratorAsync gives the finished factory to a generator chosen
 * by coordinate origin. Both read the lists as they stand at the call, so the lists must stay the
 * same between the two, or columns and computed values would come from different bodies.
 */
#include "AspectEphemeridesStudy.h"

#include <Qv.RecordGenerators/Factories/AspectEphemerisRecordFactory.h>
#include <Qv.RecordGenerators/Factories/BodyPairsFactory.h>
#include <Qv.RecordGenerators/GeocentricAspectEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/HeliocentricAspectEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/TopocentricAspectEphemerisRecordGenerator.h>

namespace Orvane::Models {

using namespace Qv::RecordGenerators;
using Qv::SwissEphemeris::CoordinateOrigin;

AspectEphemeridesStudy::AspectEphemeridesStudy(
    const QString &name, std::shared_ptr<Qv::SwissEphemeris::Location> location,
    Qv::SwissEphemeris::ZodiacSystem zodiacSystem,
    Qv::SwissEphemeris::CoordinateOrigin coordinateOrigin,
    Qv::SwissEphemeris::ReferencePlane referencePlane, const Qv::Platform::DateTime &startDateTime,
    const Qv::Platform::DateTime &endDateTime)
    : RecordGeneratorStudy(name, std::move(location), zodiacSystem, coordinateOrigin,
                           referencePlane, startDateTime, endDateTime)
{ }

void AspectEphemeridesStudy::DropUnofferedBodies()
{
    // Both lists need the filter, since a body may stand in either of them or in both.
    DropUnoffered(m_InnerBodies);
    DropUnoffered(m_OuterBodies);
}

std::shared_ptr<Factories::BaseRecordFactory>
AspectEphemeridesStudy::CreateRecordFactory(const Qv::SwissEphemeris::IEphemeris &ephemeris,
                                            const Qv::Platform::Culture &culture) const
{
    const auto set = ephemeris.EphemerisBodies();
    auto factory
        = std::make_shared<Factories::AspectEphemerisRecordFactory>(ReferencePlane(), culture);
    // A body standing in both lists still gets one set of columns. With the Moon as inner and the
    // Sun as outer body the result is 2 x 5 body columns and 1 x 3 pair columns, 13 in all.
    factory->SetupMetrics(
        Factories::BodyPairsFactory::GetUniqueBodiesOrderedByAspectRank(*set, m_InnerBodies,
                                                                        m_OuterBodies),
        Factories::BodyPairsFactory::GetValidBodyPairs(*set, m_InnerBodies, m_OuterBodies));
    return factory;
}

QFuture<Records::RecordList> AspectEphemeridesStudy::RunGeneratorAsync(
    std::shared_ptr<Qv::SwissEphemeris::IEphemeris> ephemeris, const Qv::Platform::DateTime &start,
    std::shared_ptr<Factories::BaseRecordFactory> factory, Base::ProgressReporter progress,
    std::stop_token cancellation)
{
    std::shared_ptr<Base::AspectRecordGeneratorBase> generator;
    // The type is written in full because the member Location() hides the class name here. The
    // bare pointer shares no ownership of the location.
    const Qv::SwissEphemeris::Location *location = Location().get();
    switch (CoordinateOrigin()) {
    case CoordinateOrigin::Geocentric:
        generator = std::make_shared<GeocentricAspectEphemerisRecordGenerator>(
            ephemeris, location, start, EndDateTime());
        break;
    case CoordinateOrigin::Topocentric:
        generator = std::make_shared<TopocentricAspectEphemerisRecordGenerator>(
            ephemeris, location, start, EndDateTime());
        break;
    case CoordinateOrigin::Heliocentric:
        generator = std::make_shared<HeliocentricAspectEphemerisRecordGenerator>(
            ephemeris, location, start, EndDateTime());
        break;
    // An origin outside the three cases throws straight from this call, before there is a future
    // that could carry the error.
    default:
        throw Qv::Platform::ArgumentOutOfRangeError(
            QStringLiteral("The study's coordinate origin has no aspect record generator."),
            QStringLiteral("CoordinateOrigin"));
    }
    generator->SetInnerBodies(m_InnerBodies);
    generator->SetOuterBodies(m_OuterBodies);
    // The parameter has the base type, while the generator takes the aspect factory that
    // CreateRecordFactory makes, so it is narrowed first.
    generator->SetRecordFactory(
        RequireFactory<Factories::AspectEphemerisRecordFactory>(std::move(factory)));
    return generator->GenerateAsync(Interval(), TimeUnit(), std::move(progress),
                                    std::move(cancellation));
}

} // namespace Orvane::Models
