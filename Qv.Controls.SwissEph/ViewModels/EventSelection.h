#pragma once

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// The moment of a selected record with the settings of its study.
struct EventSelection
{
    // The record's wall-clock date-time in the study's zone.
    Platform::DateTime DateTime;
    std::shared_ptr<SwissEphemeris::Location> Location;
    SwissEphemeris::ZodiacSystem ZodiacSystem = SwissEphemeris::ZodiacSystem::Tropical;
    SwissEphemeris::CoordinateOrigin CoordinateOrigin
        = SwissEphemeris::CoordinateOrigin::Geocentric;
    SwissEphemeris::ReferencePlane ReferencePlane = SwissEphemeris::ReferencePlane::Ecliptic;
};

// Sent through the default Messenger when a record is selected.
struct EventSelectedMessage
{
    EventSelection Value;
};

} // namespace Qv::Controls::SwissEph::ViewModels
