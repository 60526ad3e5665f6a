#pragma once

#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>
#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacet.h>
#include <Qv.Platform/ObservableObject.h>

#include <memory>

namespace Qv::AppShell::ViewModels {

// One set of default settings being edited. It works on three objects of one type: the live
// settings the program uses, an editable copy every edit lands in, and a backup of the live
// values from before the last commit. DefaultSettingsViewModelBase adds the typed settings.
class DefaultSettingsViewModelCore : public Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(bool IsDirty READ IsDirty NOTIFY IsDirtyChanged)

    Q_PROPERTY(std::shared_ptr<Qv::SwissEphemeris::Location> SelectedLocation READ SelectedLocation
                   WRITE SetSelectedLocation NOTIFY SelectedLocationChanged)
    Q_PROPERTY(Qv::Platform::DateTime StartDateTime READ StartDateTime WRITE SetStartDateTime NOTIFY
                   StartDateTimeChanged)
    Q_PROPERTY(Qv::Platform::DateTime EndDateTime READ EndDateTime WRITE SetEndDateTime NOTIFY
                   EndDateTimeChanged)
public:
    static constexpr Platform::PropertyName IsDirtyProperty{u"IsDirty"};

    using LocationPtr = std::shared_ptr<SwissEphemeris::Location>;

    // The program's shared list of locations, for the location drop-down.
    Platform::ObservableList<LocationPtr> *Locations() const;
    const LocationPtr &SelectedLocation() const { return m_SelectedLocation; }
    // Another location than the selected one puts a copy of it into the editable settings.
    void SetSelectedLocation(LocationPtr location);
    Controls::SwissEph::ViewModels::EnumChoiceFacet<SwissEphemeris::ZodiacSystem> *
    ZodiacSystemChoice() const
    {
        return m_ZodiacSystemChoice;
    }
    Controls::SwissEph::ViewModels::EnumChoiceFacet<SwissEphemeris::CoordinateOrigin> *
    CoordinateOriginChoice() const
    {
        return m_CoordinateOriginChoice;
    }
    Controls::SwissEph::ViewModels::EnumChoiceFacet<SwissEphemeris::ReferencePlane> *
    ReferencePlaneChoice() const
    {
        return m_ReferencePlaneChoice;
    }
    Platform::DateTime StartDateTime() const { return m_Editable->StartDateTime(); }
    void SetStartDateTime(const Platform::DateTime &value);
    Platform::DateTime EndDateTime() const { return m_Editable->EndDateTime(); }
    void SetEndDateTime(const Platform::DateTime &value);

    // Edits since construction or the last commit.
    bool IsDirty() const { return m_IsDirty; }
    void SetIsDirty(bool value);

    // Commits: the live values go to the backup, the edits become live, IsDirty clears.
    void SaveChanges();
    // Puts the live settings back as they were before the last commit.
    void RestoreLiveFromBackup();

    // Copies Location (as a new copy), ZodiacSystem, CoordinateOrigin, ReferencePlane,
    // StartDateTime and EndDateTime; applications extend it with their own values.
    virtual void CopySettings(const Models::DefaultSettingsModelBase &source,
                              Models::DefaultSettingsModelBase &target);

    const std::shared_ptr<Models::DefaultSettingsModelBase> &LiveSettings() const { return m_Live; }
    const std::shared_ptr<Models::DefaultSettingsModelBase> &EditableSettings() const
    {
        return m_Editable;
    }

signals:
    void SelectedLocationChanged();
    void StartDateTimeChanged();
    void EndDateTimeChanged();
    void IsDirtyChanged();

protected:
    // The three objects must be present. Takes the locations from the ambient services, which
    // must be assigned (InvalidOperationError).
    DefaultSettingsViewModelCore(std::shared_ptr<Models::DefaultSettingsModelBase> live,
                                 std::shared_ptr<Models::DefaultSettingsModelBase> editable,
                                 std::shared_ptr<Models::DefaultSettingsModelBase> backup,
                                 QObject *parent = nullptr);

private:
    std::shared_ptr<Models::DefaultSettingsModelBase> m_Live;
    std::shared_ptr<Models::DefaultSettingsModelBase> m_Editable;
    std::shared_ptr<Models::DefaultSettingsModelBase> m_Backup;
    std::shared_ptr<AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>
        m_LocationsService;
    LocationPtr m_SelectedLocation;
    Controls::SwissEph::ViewModels::EnumChoiceFacet<SwissEphemeris::ZodiacSystem>
        *m_ZodiacSystemChoice;
    Controls::SwissEph::ViewModels::EnumChoiceFacet<SwissEphemeris::CoordinateOrigin>
        *m_CoordinateOriginChoice;
    Controls::SwissEph::ViewModels::EnumChoiceFacet<SwissEphemeris::ReferencePlane>
        *m_ReferencePlaneChoice;
    bool m_IsDirty = false;
};

// The typed form over the application's settings model.
template<typename TSettings>
class DefaultSettingsViewModelBase : public DefaultSettingsViewModelCore
{
public:
    std::shared_ptr<TSettings> Live() const
    {
        return std::static_pointer_cast<TSettings>(LiveSettings());
    }
    std::shared_ptr<TSettings> Editable() const
    {
        return std::static_pointer_cast<TSettings>(EditableSettings());
    }

protected:
    // The application passes the live object and two new copies of it.
    DefaultSettingsViewModelBase(std::shared_ptr<TSettings> live,
                                 std::shared_ptr<TSettings> editable,
                                 std::shared_ptr<TSettings> backup, QObject *parent = nullptr)
        : DefaultSettingsViewModelCore(std::move(live), std::move(editable), std::move(backup),
                                       parent)
    { }
};

} // namespace Qv::AppShell::ViewModels
