#include "EphemerisPreset.h"

namespace Qv::AppServices::SwissEph::Presets {

EphemerisPreset::EphemerisPreset(const QString &name,
                                 std::shared_ptr<SwissEphemeris::Location> location,
                                 SwissEphemeris::ZodiacSystem zodiacSystem,
                                 SwissEphemeris::CoordinateOrigin coordinateOrigin,
                                 SwissEphemeris::ReferencePlane referencePlane)
    : PresetBase(name)
    , m_Location(std::move(location))
    , m_ZodiacSystem(zodiacSystem)
    , m_CoordinateOrigin(coordinateOrigin)
    , m_ReferencePlane(referencePlane)
{ }

void EphemerisPreset::SetLocation(std::shared_ptr<SwissEphemeris::Location> location)
{
    if (m_Location == location)
        return;
    m_Location = std::move(location);
    emit LocationChanged();
    Announce(LocationProperty);
}

void EphemerisPreset::SetZodiacSystem(SwissEphemeris::ZodiacSystem zodiacSystem)
{
    if (m_ZodiacSystem == zodiacSystem)
        return;
    m_ZodiacSystem = zodiacSystem;
    emit ZodiacSystemChanged();
    Announce(ZodiacSystemProperty);
}

void EphemerisPreset::SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin coordinateOrigin)
{
    if (m_CoordinateOrigin == coordinateOrigin)
        return;
    m_CoordinateOrigin = coordinateOrigin;
    emit CoordinateOriginChanged();
    Announce(CoordinateOriginProperty);
}

void EphemerisPreset::SetReferencePlane(SwissEphemeris::ReferencePlane referencePlane)
{
    if (m_ReferencePlane == referencePlane)
        return;
    m_ReferencePlane = referencePlane;
    emit ReferencePlaneChanged();
    Announce(ReferencePlaneProperty);
}

} // namespace Qv::AppServices::SwissEph::Presets
