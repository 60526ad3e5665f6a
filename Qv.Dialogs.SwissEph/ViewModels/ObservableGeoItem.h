#pragma once

#include <Qv.Platform/ObservableObject.h>
#include <Qv.Platform/TimeZones/ITimeZoneLookup.h>

#include <memory>

namespace Qv::Dialogs::SwissEph::ViewModels {

// An editable named place, one row of a reference-data editor. Coordinates outside their
// ranges, not-a-number and infinite heights are dropped silently; a change of latitude or
// longitude looks the time zone up again.
class ObservableGeoItem : public Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(QString TimeZoneId READ TimeZoneId NOTIFY TimeZoneIdChanged)
    Q_PROPERTY(double Latitude READ Latitude WRITE SetLatitude NOTIFY LatitudeChanged)
    Q_PROPERTY(double Longitude READ Longitude WRITE SetLongitude NOTIFY LongitudeChanged)
    Q_PROPERTY(double Height READ Height WRITE SetHeight NOTIFY HeightChanged)

public:
    static constexpr Platform::PropertyName NameProperty{u"Name"};
    static constexpr Platform::PropertyName TimeZoneIdProperty{u"TimeZoneId"};
    static constexpr Platform::PropertyName LatitudeProperty{u"Latitude"};
    static constexpr Platform::PropertyName LongitudeProperty{u"Longitude"};
    static constexpr Platform::PropertyName HeightProperty{u"Height"};

    QString Name() const { return m_Name; }
    void SetName(const QString &name);
    QString TimeZoneId() const { return m_TimeZoneId; }
    // Degrees; kept only for -90 to 90.
    double Latitude() const { return m_Latitude; }
    void SetLatitude(double latitude);
    // Degrees; kept only for -180 to 180.
    double Longitude() const { return m_Longitude; }
    void SetLongitude(double longitude);
    // Feet; kept only when finite.
    double Height() const { return m_Height; }
    void SetHeight(double height);

    // The zone the lookup finds for the current coordinates; none when it finds none.
    void UpdateTimeZoneId();

    static bool IsValidLatitude(double value) { return value >= -90.0 && value <= 90.0; }
    static bool IsValidLongitude(double value) { return value >= -180.0 && value <= 180.0; }

signals:
    void NameChanged();
    void TimeZoneIdChanged();
    void LatitudeChanged();
    void LongitudeChanged();
    void HeightChanged();

protected:
    // The lookup must be present (ArgumentNullError "timeZoneLookup").
    explicit ObservableGeoItem(std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup,
                               QObject *parent = nullptr);

    // The constructors' way to take stored values as they are, without checks or lookup.
    void Assign(const QString &name, const QString &timeZoneId, double latitude, double longitude,
                double height);

private:
    std::shared_ptr<const Platform::ITimeZoneLookup> m_TimeZoneLookup;
    QString m_Name;
    QString m_TimeZoneId;
    double m_Latitude = 0.0;
    double m_Longitude = 0.0;
    double m_Height = 0.0;
};

} // namespace Qv::Dialogs::SwissEph::ViewModels
