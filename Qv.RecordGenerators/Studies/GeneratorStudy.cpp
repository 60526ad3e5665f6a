#include "GeneratorStudy.h"

#include <Qv.Platform/DisplayText.h>
#include <Qv.SwissEphemeris/EphemerisBodiesFactory.h>

#include <algorithm>

namespace Qv::RecordGenerators::Studies {

using namespace SwissEphemeris;

GeneratorStudy::GeneratorStudy(const QString &name,
                               std::shared_ptr<SwissEphemeris::Location> location,
                               SwissEphemeris::ZodiacSystem zodiacSystem,
                               SwissEphemeris::CoordinateOrigin coordinateOrigin,
                               SwissEphemeris::ReferencePlane referencePlane,
                               const Platform::DateTime &startDateTime,
                               const Platform::DateTime &endDateTime)
    : Study(name)
    , m_Location(std::move(location))
    , m_ZodiacSystem(zodiacSystem)
    , m_CoordinateOrigin(coordinateOrigin)
    , m_ReferencePlane(referencePlane)
    , m_EphemerisBodies(EphemerisBodiesFactory::Build(coordinateOrigin))
    , m_StartDateTime(startDateTime)
    , m_EndDateTime(endDateTime)
{
    SetId(QUuid::createUuid());
}

void GeneratorStudy::SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value)
{
    if (value == m_CoordinateOrigin)
        return;
    if (EphemerisBodies::IsUpdateNeeded(m_CoordinateOrigin, value))
        m_EphemerisBodies = EphemerisBodiesFactory::Build(value);
    m_CoordinateOrigin = value;
}

void GeneratorStudy::OnDeserialized()
{
    ValidateStoredSettings();
    DropUnofferedBodies();
}

void GeneratorStudy::ValidateStoredSettings()
{
    RequireDefined(m_ZodiacSystem, QStringLiteral("ZodiacSystem"));
    RequireDefined(m_CoordinateOrigin, QStringLiteral("CoordinateOrigin"));
    RequireDefined(m_ReferencePlane, QStringLiteral("ReferencePlane"));
}

void GeneratorStudy::DropUnoffered(std::vector<Body> &bodies) const
{
    const auto &set = *m_EphemerisBodies;
    std::erase_if(bodies, [&set](const Body &body) {
        return set.GetBody(body.Nbr()).BodyType() == EphemerisBodies::PlaceholderType;
    });
}

bool GeneratorStudy::IsDefined(SwissEphemeris::ZodiacSystem value)
{
    return value == ZodiacSystem::Tropical || value == ZodiacSystem::Sidereal;
}

bool GeneratorStudy::IsDefined(SwissEphemeris::CoordinateOrigin value)
{
    return value == CoordinateOrigin::Geocentric || value == CoordinateOrigin::Topocentric
           || value == CoordinateOrigin::Heliocentric;
}

bool GeneratorStudy::IsDefined(SwissEphemeris::ReferencePlane value)
{
    return value == ReferencePlane::Ecliptic || value == ReferencePlane::Equatorial;
}

bool GeneratorStudy::IsDefined(SwissEphemeris::TimeUnit value)
{
    const auto n = static_cast<std::int32_t>(value);
    return n >= static_cast<std::int32_t>(TimeUnit::Seconds)
           && n <= static_cast<std::int32_t>(TimeUnit::Years);
}

void GeneratorStudy::FailUndefined(std::int32_t value, const QString &settingName) const
{
    throw Platform::InvalidDataError(QStringLiteral("The study '") + Platform::Abbreviate(Name())
                                     + QStringLiteral("' has ") + settingName + u' '
                                     + QString::number(value)
                                     + QStringLiteral(", which this version does not recognise. ")
                                     + QStringLiteral("The file may have been saved by a newer "
                                                      "version."));
}

} // namespace Qv::RecordGenerators::Studies
