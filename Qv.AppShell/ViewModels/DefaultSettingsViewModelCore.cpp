#include "DefaultSettingsViewModelCore.h"

#include <Qv.Controls.SwissEph/ViewModels/IStudySettingsFields.h>
#include <Qv.PresentationServices/AmbientServices.h>

namespace Qv::AppShell::ViewModels {

using AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService;
using Controls::SwissEph::ViewModels::EnumChoiceFacet;
using PresentationServices::AmbientServices;
using Fields = Controls::SwissEph::ViewModels::IStudySettingsFields;
using namespace SwissEphemeris;

DefaultSettingsViewModelCore::DefaultSettingsViewModelCore(
    std::shared_ptr<Models::DefaultSettingsModelBase> live,
    std::shared_ptr<Models::DefaultSettingsModelBase> editable,
    std::shared_ptr<Models::DefaultSettingsModelBase> backup, QObject *parent)
    : ObservableObject(parent)
    , m_Live(std::move(live))
    , m_Editable(std::move(editable))
    , m_Backup(std::move(backup))
{
    if (!m_Live)
        throw Platform::ArgumentNullError(QStringLiteral("live"));
    if (!m_Editable)
        throw Platform::ArgumentNullError(QStringLiteral("editable"));
    if (!m_Backup)
        throw Platform::ArgumentNullError(QStringLiteral("backup"));
    // Fails with the ambient services' own message when the host has not assigned them.
    m_LocationsService = AmbientServices::GetRequiredService<ILocationsDataService>();
    m_SelectedLocation = m_Editable->Location();

    const auto markDirty = [this] {
        SetIsDirty(true);
    };
    auto *settings = m_Editable.get();
    m_ZodiacSystemChoice = new EnumChoiceFacet<ZodiacSystem>(
        [settings] { return settings->ZodiacSystem(); },
        [settings](ZodiacSystem value) { settings->SetZodiacSystem(value); }, markDirty,
        std::nullopt, this);
    m_CoordinateOriginChoice = new EnumChoiceFacet<CoordinateOrigin>(
        [settings] { return settings->CoordinateOrigin(); },
        [settings](CoordinateOrigin value) { settings->SetCoordinateOrigin(value); }, markDirty,
        std::nullopt, this);
    m_ReferencePlaneChoice = new EnumChoiceFacet<ReferencePlane>(
        [settings] { return settings->ReferencePlane(); },
        [settings](ReferencePlane value) { settings->SetReferencePlane(value); }, markDirty,
        std::nullopt, this);
}

Platform::ObservableList<DefaultSettingsViewModelCore::LocationPtr> *
DefaultSettingsViewModelCore::Locations() const
{
    return &m_LocationsService->Items();
}

void DefaultSettingsViewModelCore::SetSelectedLocation(LocationPtr location)
{
    if (!SetProperty(m_SelectedLocation, location, Fields::SelectedLocationProperty,
                     &DefaultSettingsViewModelCore::SelectedLocationChanged))
        return;
    if (!m_SelectedLocation)
        return;
    m_Editable->SetLocation(std::make_shared<Location>(*m_SelectedLocation));
    SetIsDirty(true);
}

void DefaultSettingsViewModelCore::SetStartDateTime(const Platform::DateTime &value)
{
    if (m_Editable->StartDateTime() == value)
        return;
    OnPropertyChanging(Fields::StartDateTimeProperty);
    m_Editable->SetStartDateTime(value);
    OnPropertyChanged(Fields::StartDateTimeProperty,
                      &DefaultSettingsViewModelCore::StartDateTimeChanged);
    SetIsDirty(true);
}

void DefaultSettingsViewModelCore::SetEndDateTime(const Platform::DateTime &value)
{
    if (m_Editable->EndDateTime() == value)
        return;
    OnPropertyChanging(Fields::EndDateTimeProperty);
    m_Editable->SetEndDateTime(value);
    OnPropertyChanged(Fields::EndDateTimeProperty,
                      &DefaultSettingsViewModelCore::EndDateTimeChanged);
    SetIsDirty(true);
}

void DefaultSettingsViewModelCore::SetIsDirty(bool value)
{
    SetProperty(m_IsDirty, value, IsDirtyProperty, &DefaultSettingsViewModelCore::IsDirtyChanged);
}

void DefaultSettingsViewModelCore::SaveChanges()
{
    CopySettings(*m_Live, *m_Backup);
    CopySettings(*m_Editable, *m_Live);
    SetIsDirty(false);
}

void DefaultSettingsViewModelCore::RestoreLiveFromBackup()
{
    CopySettings(*m_Backup, *m_Live);
}

void DefaultSettingsViewModelCore::CopySettings(const Models::DefaultSettingsModelBase &source,
                                                Models::DefaultSettingsModelBase &target)
{
    target.SetLocation(source.Location() ? std::make_shared<Location>(*source.Location())
                                         : nullptr);
    target.SetZodiacSystem(source.ZodiacSystem());
    target.SetCoordinateOrigin(source.CoordinateOrigin());
    target.SetReferencePlane(source.ReferencePlane());
    target.SetStartDateTime(source.StartDateTime());
    target.SetEndDateTime(source.EndDateTime());
}

} // namespace Qv::AppShell::ViewModels
