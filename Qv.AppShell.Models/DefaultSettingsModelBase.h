#pragma once

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <memory>
#include <mutex>

namespace Qv::AppShell::Models {

// The settings every new study starts from: location, zodiac, origin, plane and date range
// (civil date-times without zone). The application's model adds its own members.
class DefaultSettingsModelBase
{
public:
    virtual ~DefaultSettingsModelBase() = default;

    // Absent only in a settings file that holds none. The built-in location is made when it is
    // first read: its zone comes from the zone boundaries, which the program reads on a worker
    // once its window shows, not while it builds the first workspace.
    const std::shared_ptr<SwissEphemeris::Location> &Location() const;
    void SetLocation(std::shared_ptr<SwissEphemeris::Location> location);
    SwissEphemeris::ZodiacSystem ZodiacSystem() const { return m_ZodiacSystem; }
    void SetZodiacSystem(SwissEphemeris::ZodiacSystem value) { m_ZodiacSystem = value; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const { return m_CoordinateOrigin; }
    void SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value) { m_CoordinateOrigin = value; }
    SwissEphemeris::ReferencePlane ReferencePlane() const { return m_ReferencePlane; }
    void SetReferencePlane(SwissEphemeris::ReferencePlane value) { m_ReferencePlane = value; }
    const Platform::DateTime &StartDateTime() const { return m_StartDateTime; }
    void SetStartDateTime(const Platform::DateTime &value) { m_StartDateTime = value; }
    const Platform::DateTime &EndDateTime() const { return m_EndDateTime; }
    void SetEndDateTime(const Platform::DateTime &value) { m_EndDateTime = value; }

    // "New York, NY" at 40.71278 N, 74.00597 W, 33 feet, in the zone the process's lookup
    // (DefaultTimeZoneLookup) gives there; a new object each time.
    static std::shared_ptr<SwissEphemeris::Location> DefaultLocation();
    static Platform::DateTime DefaultStartDateTime();
    static Platform::DateTime DefaultEndDateTime();

protected:
    // The built-in defaults.
    DefaultSettingsModelBase();
    // The six values as given, none of the built-in defaults (the settings reader's form).
    DefaultSettingsModelBase(std::shared_ptr<SwissEphemeris::Location> location,
                             SwissEphemeris::ZodiacSystem zodiacSystem,
                             SwissEphemeris::CoordinateOrigin coordinateOrigin,
                             SwissEphemeris::ReferencePlane referencePlane,
                             const Platform::DateTime &startDateTime,
                             const Platform::DateTime &endDateTime);
    // All six values of other, with a new Location equal to other's (none when other has none).
    DefaultSettingsModelBase(const DefaultSettingsModelBase &other);
    DefaultSettingsModelBase &operator=(const DefaultSettingsModelBase &other);

private:
    mutable std::mutex m_LocationLock;
    mutable std::shared_ptr<SwissEphemeris::Location> m_Location;
    // The built-in location, not made yet.
    mutable bool m_LocationIsBuiltIn = false;
    SwissEphemeris::ZodiacSystem m_ZodiacSystem = SwissEphemeris::ZodiacSystem::Tropical;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin
        = SwissEphemeris::CoordinateOrigin::Geocentric;
    SwissEphemeris::ReferencePlane m_ReferencePlane = SwissEphemeris::ReferencePlane::Ecliptic;
    Platform::DateTime m_StartDateTime;
    Platform::DateTime m_EndDateTime;
};

} // namespace Qv::AppShell::Models
