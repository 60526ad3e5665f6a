#pragma once

#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>
#include <Qv.Platform/TimeSpan.h>
#include <Qv.SwissEphemeris/TimeUnit.h>

#include <cstdint>

namespace Orvane::Models {

// The default settings of new studies, the application's and each workspace's: the shell's six
// and the time stepping (start time of day, interval and unit).
class DefaultSettingsModel : public Qv::AppShell::Models::DefaultSettingsModelBase
{
public:
    // The built-in defaults, a start time of 00:00:00 and steps of one day.
    DefaultSettingsModel() = default;
    // All nine values; the location is a new one equal to other's.
    DefaultSettingsModel(const DefaultSettingsModel &other) = default;
    DefaultSettingsModel &operator=(const DefaultSettingsModel &other) = default;
    // The six stored as given (the settings reader's constructor), with a start time of
    // 00:00:00 and steps of one day; none of the built-in defaults.
    DefaultSettingsModel(std::shared_ptr<Qv::SwissEphemeris::Location> location,
                         Qv::SwissEphemeris::ZodiacSystem zodiacSystem,
                         Qv::SwissEphemeris::CoordinateOrigin coordinateOrigin,
                         Qv::SwissEphemeris::ReferencePlane referencePlane,
                         const Qv::Platform::DateTime &startDateTime,
                         const Qv::Platform::DateTime &endDateTime);

    Qv::Platform::TimeSpan StartTime() const { return m_StartTime; }
    void SetStartTime(Qv::Platform::TimeSpan value) { m_StartTime = value; }
    std::int32_t Interval() const { return m_Interval; }
    void SetInterval(std::int32_t value) { m_Interval = value; }
    Qv::SwissEphemeris::TimeUnit TimeUnit() const { return m_TimeUnit; }
    void SetTimeUnit(Qv::SwissEphemeris::TimeUnit value) { m_TimeUnit = value; }

private:
    Qv::Platform::TimeSpan m_StartTime{0};
    std::int32_t m_Interval = 1;
    Qv::SwissEphemeris::TimeUnit m_TimeUnit = Qv::SwissEphemeris::TimeUnit::Days;
};

} // namespace Orvane::Models
