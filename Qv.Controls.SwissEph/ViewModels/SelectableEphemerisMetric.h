#pragma once

#include "ISelectableMetric.h"

#include <Qv.Platform/ObservableObject.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>

namespace Qv::Controls::SwissEph::ViewModels {

// A body metric in a study's checklist. The plane gate may make it unavailable, or hold it
// ticked or unticked in place of the user's choice, which it remembers and restores.
class SelectableEphemerisMetric final : public Platform::ObservableObject, public ISelectableMetric
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(bool IsAvailable READ IsAvailable NOTIFY IsAvailableChanged)

    Q_PROPERTY(std::optional<bool> OverriddenSelection READ OverriddenSelection NOTIFY
                   OverriddenSelectionChanged)
public:
    static constexpr Platform::PropertyName NameProperty{u"Name"};
    static constexpr Platform::PropertyName IsAvailableProperty{u"IsAvailable"};
    static constexpr Platform::PropertyName OverriddenSelectionProperty{u"OverriddenSelection"};

    SelectableEphemerisMetric(SwissEphemeris::EphemerisMetric metric, const QString &name,
                              QObject *parent = nullptr);

    // "Longitude" ("Right Asc" in the equatorial plane), "Sign Position", "Latitude"
    // ("Declination"), "Distance", "Speed"; any other value its member name.
    static QString GetDisplayName(SwissEphemeris::EphemerisMetric metric, bool equatorial);

    SwissEphemeris::EphemerisMetric Metric() const { return m_Metric; }
    QString Name() const override { return m_Name; }
    void SetName(const QString &name);

    bool IsSelected() const override { return m_IsSelected; }
    // A request: an unavailable or held item remembers it instead of (or as well as) showing it.
    void SetIsSelected(bool value) override;
    bool IsAvailable() const override { return m_IsAvailable; }
    void SetIsAvailable(bool value);
    std::optional<bool> OverriddenSelection() const override { return m_OverriddenSelection; }

    // Remembers the request and shows `shown`. IsSelected is announced also when it stays as it
    // was but the request is new, so that watchers write the choice to the model.
    void RequestUnderHold(bool requested, bool shown);
    // Holds the item showing `shown`, remembering the current tick; nothing when already held.
    void Hold(bool shown);
    // Ends a hold: the remembered choice is shown again. Nothing when not held.
    void Release();

signals:
    void NameChanged();
    void IsSelectedChanged();
    void IsAvailableChanged();
    void OverriddenSelectionChanged();

private:
    void SetShown(bool value);
    void SetOverriddenSelection(std::optional<bool> value);

    SwissEphemeris::EphemerisMetric m_Metric;
    QString m_Name;
    bool m_IsSelected = false;
    bool m_IsAvailable = true;
    std::optional<bool> m_OverriddenSelection;
};

} // namespace Qv::Controls::SwissEph::ViewModels
