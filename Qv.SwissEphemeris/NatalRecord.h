#pragma once

#include "AmbiguousTimeResolution.h"
#include "ILocation.h"

#include <Qv.Platform/DateTime.h>

#include <QString>

namespace Qv::SwissEphemeris {

// Birth data of a person or event, handed to the chart application. No value equality.
class NatalRecord final : public ILocation
{
public:
    // The date-time is stored as a wall-clock value: its kind is cleared.
    NatalRecord(const QString &name, const Platform::DateTime &natalDateTime,
                const QString &timeZoneId, const QString &locationName, double latitude,
                double longitude, double height,
                SwissEphemeris::AmbiguousTimeResolution ambiguousTimeResolution
                = SwissEphemeris::AmbiguousTimeResolution::Default);
    NatalRecord(const NatalRecord &other) = default;
    NatalRecord &operator=(const NatalRecord &other) = default;
    ~NatalRecord() override = default;

    const QString &Name() const { return m_Name; }
    void SetName(const QString &name) { m_Name = name; }
    const Platform::DateTime &NatalDateTime() const { return m_NatalDateTime; }
    void SetNatalDateTime(const Platform::DateTime &natalDateTime);
    const QString &TimeZoneId() const { return m_TimeZoneId; }
    void SetTimeZoneId(const QString &timeZoneId) { m_TimeZoneId = timeZoneId; }
    const QString &LocationName() const { return m_LocationName; }
    void SetLocationName(const QString &locationName) { m_LocationName = locationName; }
    double Latitude() const override { return m_Latitude; }
    void SetLatitude(double latitude) { m_Latitude = latitude; }
    double Longitude() const override { return m_Longitude; }
    void SetLongitude(double longitude) { m_Longitude = longitude; }
    double Height() const override { return m_Height; }
    void SetHeight(double height) { m_Height = height; }
    SwissEphemeris::AmbiguousTimeResolution AmbiguousTimeResolution() const
    {
        return m_AmbiguousTimeResolution;
    }
    void SetAmbiguousTimeResolution(SwissEphemeris::AmbiguousTimeResolution resolution)
    {
        m_AmbiguousTimeResolution = resolution;
    }

    // Ordinal comparison of the names; no other record raises ArgumentNullError("other").
    int CompareTo(const NatalRecord *other) const;

    bool operator==(const NatalRecord &) const = delete;

private:
    QString m_Name;
    Platform::DateTime m_NatalDateTime;
    QString m_TimeZoneId;
    QString m_LocationName;
    double m_Latitude = 0.0;
    double m_Longitude = 0.0;
    double m_Height = 0.0;
    SwissEphemeris::AmbiguousTimeResolution m_AmbiguousTimeResolution
        = SwissEphemeris::AmbiguousTimeResolution::Default;
};

} // namespace Qv::SwissEphemeris
