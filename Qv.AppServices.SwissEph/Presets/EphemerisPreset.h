#pragma once

#include <Qv.AppServices.Core/Presets/PresetBase.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <memory>

namespace Qv::AppServices::SwissEph::Presets {

// A saved set of ephemeris settings: a location (or none), a zodiac, an origin and a plane.
// The location is held by reference; setting another object counts as a change, whatever its
// values.
class EphemerisPreset final : public Core::Presets::PresetBase
{
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<Qv::SwissEphemeris::Location> Location READ Location WRITE
                   SetLocation NOTIFY LocationChanged)
    Q_PROPERTY(Qv::SwissEphemeris::ZodiacSystem ZodiacSystem READ ZodiacSystem WRITE SetZodiacSystem
                   NOTIFY ZodiacSystemChanged)
    Q_PROPERTY(Qv::SwissEphemeris::CoordinateOrigin CoordinateOrigin READ CoordinateOrigin WRITE
                   SetCoordinateOrigin NOTIFY CoordinateOriginChanged)
    Q_PROPERTY(Qv::SwissEphemeris::ReferencePlane ReferencePlane READ ReferencePlane WRITE
                   SetReferencePlane NOTIFY ReferencePlaneChanged)

public:
    static constexpr Platform::PropertyName LocationProperty{u"Location"};
    static constexpr Platform::PropertyName ZodiacSystemProperty{u"ZodiacSystem"};
    static constexpr Platform::PropertyName CoordinateOriginProperty{u"CoordinateOrigin"};
    static constexpr Platform::PropertyName ReferencePlaneProperty{u"ReferencePlane"};

    EphemerisPreset(const QString &name, std::shared_ptr<SwissEphemeris::Location> location,
                    SwissEphemeris::ZodiacSystem zodiacSystem,
                    SwissEphemeris::CoordinateOrigin coordinateOrigin,
                    SwissEphemeris::ReferencePlane referencePlane);

    const std::shared_ptr<SwissEphemeris::Location> &Location() const { return m_Location; }
    void SetLocation(std::shared_ptr<SwissEphemeris::Location> location);
    SwissEphemeris::ZodiacSystem ZodiacSystem() const { return m_ZodiacSystem; }
    void SetZodiacSystem(SwissEphemeris::ZodiacSystem zodiacSystem);
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const { return m_CoordinateOrigin; }
    void SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin coordinateOrigin);
    SwissEphemeris::ReferencePlane ReferencePlane() const { return m_ReferencePlane; }
    void SetReferencePlane(SwissEphemeris::ReferencePlane referencePlane);

signals:
    void LocationChanged();
    void ZodiacSystemChanged();
    void CoordinateOriginChanged();
    void ReferencePlaneChanged();

private:
    std::shared_ptr<SwissEphemeris::Location> m_Location;
    SwissEphemeris::ZodiacSystem m_ZodiacSystem;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin;
    SwissEphemeris::ReferencePlane m_ReferencePlane;
};

} // namespace Qv::AppServices::SwissEph::Presets
