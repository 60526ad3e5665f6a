/*
 * Keeps the state common to both chart parameter types and gives them the building blocks for
 * equality, hash and text. A derived class calls SameMoment, HashMoment and DescribeMoment from
 * its own operators and then adds the members it alone has. The constructors and the one setter
 * are protected, so outside code can only read. A member added here has to go into all three
 * building blocks, or they stop agreeing with each other.
 */
#pragma once

#include "../DiagnosticText.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <memory>
#include <optional>

namespace Qv::ChartContracts::Internal {

// The members that mundane and transit chart parameters share, in their declared order, with
// their equality (date-times by ticks, the Universal Time moment by presence and value, the
// location as an object), hash and diagnostic text.
class ChartMoment
{
public:
    // The moment on the wall clock of the chart's place.
    const Platform::DateTime &LocalDateTime() const { return m_LocalDateTime; }
    // The same moment in Universal Time, when set.
    const std::optional<SwissEphemeris::DateTimeUTC> &DateTimeUtc() const { return m_DateTimeUtc; }
    // The getters that return references point into this object, so a caller that may outlive it
    // has to take a copy.
    const std::shared_ptr<const SwissEphemeris::Location> &Location() const { return m_Location; }
    SwissEphemeris::ZodiacSystem ZodiacSystem() const { return m_ZodiacSystem; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const { return m_CoordinateOrigin; }
    SwissEphemeris::ReferencePlane ReferencePlane() const { return m_ReferencePlane; }

protected:
    ChartMoment() = default;
    // The Universal Time moment comes last here, though it is stored second, so that derived
    // constructors can give it a default.
    ChartMoment(const Platform::DateTime &localDateTime,
                std::shared_ptr<const SwissEphemeris::Location> location,
                SwissEphemeris::ZodiacSystem zodiacSystem,
                SwissEphemeris::CoordinateOrigin coordinateOrigin,
                SwissEphemeris::ReferencePlane referencePlane,
                std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc)
        : m_LocalDateTime(localDateTime)
        , m_DateTimeUtc(std::move(dateTimeUtc))
        , m_Location(std::move(location))
        , m_ZodiacSystem(zodiacSystem)
        , m_CoordinateOrigin(coordinateOrigin)
        , m_ReferencePlane(referencePlane)
    { }

    // Meant for a fresh copy that nobody else sees yet, which is how
    // MundaneChartParams::WithDateTimeUtc uses it.
    void SetDateTimeUtc(std::optional<SwissEphemeris::DateTimeUTC> value)
    {
        m_DateTimeUtc = std::move(value);
    }
    bool SameMoment(const ChartMoment &other) const
    {
        // The location test compares pointers: two separately built locations with identical data
        // differ, and two null ones match.
        return m_LocalDateTime == other.m_LocalDateTime && m_DateTimeUtc == other.m_DateTimeUtc
               && m_Location == other.m_Location && m_ZodiacSystem == other.m_ZodiacSystem
               && m_CoordinateOrigin == other.m_CoordinateOrigin
               && m_ReferencePlane == other.m_ReferencePlane;
    }
    size_t HashMoment(size_t seed) const
    {
        // Covers the same members as SameMoment, because equal values must give equal hashes in a
        // hash container.
        return HashMembers(seed, m_LocalDateTime, m_DateTimeUtc, m_Location, m_ZodiacSystem,
                           m_CoordinateOrigin, m_ReferencePlane);
    }
    // Appends to the caller's text and returns that same object, so a derived class can go on
    // chaining its own members after these.
    DiagnosticText &DescribeMoment(DiagnosticText &text) const
    {
        return text.Add("LocalDateTime", DiagnosticText::Of(m_LocalDateTime))
            .Add("DateTimeUtc", DiagnosticText::Of(m_DateTimeUtc))
            .Add("Location", DiagnosticText::Of(m_Location))
            .Add("ZodiacSystem", DiagnosticText::Of(m_ZodiacSystem))
            .Add("CoordinateOrigin", DiagnosticText::Of(m_CoordinateOrigin))
            .Add("ReferencePlane", DiagnosticText::Of(m_ReferencePlane));
    }

private:
    Platform::DateTime m_LocalDateTime;
    std::optional<SwissEphemeris::DateTimeUTC> m_DateTimeUtc;
    std::shared_ptr<const SwissEphemeris::Location> m_Location;
    // These initialisers give a default-constructed value defined enumerations; without them the
    // three would be indeterminate.
    SwissEphemeris::ZodiacSystem m_ZodiacSystem = SwissEphemeris::ZodiacSystem::Tropical;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin
        = SwissEphemeris::CoordinateOrigin::Geocentric;
    SwissEphemeris::ReferencePlane m_ReferencePlane = SwissEphemeris::ReferencePlane::Ecliptic;
};

} // namespace Qv::ChartContracts::Internal
