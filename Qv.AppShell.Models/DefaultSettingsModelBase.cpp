#include "DefaultSettingsModelBase.h"

#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

namespace Qv::AppShell::Models {

namespace {

const QString DefaultLocationName = QStringLiteral("New York, NY");
constexpr double DefaultLatitude = 40.71278;
constexpr double DefaultLongitude = -74.00597;
constexpr double DefaultHeightFeet = 33.0;
constexpr int DefaultStartYear = 2000;
constexpr int DefaultEndYear = 2030;

std::shared_ptr<SwissEphemeris::Location>
CopyOf(const std::shared_ptr<SwissEphemeris::Location> &location)
{
    return location ? std::make_shared<SwissEphemeris::Location>(*location) : nullptr;
}

} // namespace

DefaultSettingsModelBase::DefaultSettingsModelBase()
    : m_LocationIsBuiltIn(true)
    , m_StartDateTime(DefaultStartDateTime())
    , m_EndDateTime(DefaultEndDateTime())
{ }

DefaultSettingsModelBase::DefaultSettingsModelBase(
    std::shared_ptr<SwissEphemeris::Location> location, SwissEphemeris::ZodiacSystem zodiacSystem,
    SwissEphemeris::CoordinateOrigin coordinateOrigin,
    SwissEphemeris::ReferencePlane referencePlane, const Platform::DateTime &startDateTime,
    const Platform::DateTime &endDateTime)
    : m_Location(std::move(location))
    , m_ZodiacSystem(zodiacSystem)
    , m_CoordinateOrigin(coordinateOrigin)
    , m_ReferencePlane(referencePlane)
    , m_StartDateTime(startDateTime)
    , m_EndDateTime(endDateTime)
{ }

DefaultSettingsModelBase::DefaultSettingsModelBase(const DefaultSettingsModelBase &other)
    : m_ZodiacSystem(other.m_ZodiacSystem)
    , m_CoordinateOrigin(other.m_CoordinateOrigin)
    , m_ReferencePlane(other.m_ReferencePlane)
    , m_StartDateTime(other.m_StartDateTime)
    , m_EndDateTime(other.m_EndDateTime)
{
    const std::lock_guard lock(other.m_LocationLock);
    // A built-in location not made yet stays so in the copy, which makes its own.
    m_LocationIsBuiltIn = other.m_LocationIsBuiltIn;
    m_Location = CopyOf(other.m_Location);
}

DefaultSettingsModelBase &DefaultSettingsModelBase::operator=(const DefaultSettingsModelBase &other)
{
    if (this != &other) {
        {
            const std::scoped_lock lock(m_LocationLock, other.m_LocationLock);
            m_LocationIsBuiltIn = other.m_LocationIsBuiltIn;
            m_Location = CopyOf(other.m_Location);
        }
        m_ZodiacSystem = other.m_ZodiacSystem;
        m_CoordinateOrigin = other.m_CoordinateOrigin;
        m_ReferencePlane = other.m_ReferencePlane;
        m_StartDateTime = other.m_StartDateTime;
        m_EndDateTime = other.m_EndDateTime;
    }
    return *this;
}

const std::shared_ptr<SwissEphemeris::Location> &DefaultSettingsModelBase::Location() const
{
    const std::lock_guard lock(m_LocationLock);
    if (m_LocationIsBuiltIn) {
        m_Location = DefaultLocation();
        m_LocationIsBuiltIn = false;
    }
    return m_Location;
}

void DefaultSettingsModelBase::SetLocation(std::shared_ptr<SwissEphemeris::Location> location)
{
    const std::lock_guard lock(m_LocationLock);
    m_Location = std::move(location);
    m_LocationIsBuiltIn = false;
}

std::shared_ptr<SwissEphemeris::Location> DefaultSettingsModelBase::DefaultLocation()
{
    return std::make_shared<SwissEphemeris::Location>(
        DefaultLocationName,
        Platform::DefaultTimeZoneLookup()->TimeZoneIdAt(DefaultLatitude, DefaultLongitude),
        DefaultLatitude, DefaultLongitude, DefaultHeightFeet);
}

Platform::DateTime DefaultSettingsModelBase::DefaultStartDateTime()
{
    return Platform::DateTime(DefaultStartYear, 1, 1);
}

Platform::DateTime DefaultSettingsModelBase::DefaultEndDateTime()
{
    return Platform::DateTime(DefaultEndYear, 1, 1);
}

} // namespace Qv::AppShell::Models
